// The keyboard's way onto the time grid: a cursor on a 15-minute slot that Up and Down move,
// Shift extends into a selection, Left and Right carry to the neighbouring day, and Enter turns
// into a creation ghost.
//
//   cursor.place(days, today, 610);     // today 10:00, or 09:00 on the first day
//   cursor.step(1, true);               // selects 10:00–10:30
//   cursor.span;                        // { start: 600, end: 630 }
import type { Day } from '../core/time';
import { clockText, SLOT_MINUTES } from './grid-geometry';
import { clickSpan, floorTo, LAST_SLOT_START, type MinuteSpan } from './grid-gestures';
import type { DayLabels } from './gesture-labels';

// Where the cursor starts on a grid that does not show today.
export const CURSOR_START_MINUTE = 9 * 60;

export interface Cursor {
  day: Day;
  anchor: number;
  head: number;
}

export class SlotCursor {
  cursor = $state.raw<Cursor | null>(null);

  // On today at the current slot when today is shown, else at 09:00 on the first day.
  place(days: readonly Day[], today: Day, nowMinute: number): void {
    if (this.cursor && days.includes(this.cursor.day)) return;
    const onToday = days.includes(today);
    const day = onToday ? today : days[0];
    if (day === undefined) return;
    const minute = onToday ? floorTo(nowMinute, SLOT_MINUTES) : CURSOR_START_MINUTE;
    this.cursor = { day, anchor: minute, head: minute };
  }

  // Up (-1) or Down (+1) by a slot; with `extend` the head moves and the anchor stays.
  step(direction: 1 | -1, extend: boolean): void {
    const cursor = this.cursor;
    if (!cursor) return;
    const head = Math.min(LAST_SLOT_START, Math.max(0, cursor.head + direction * SLOT_MINUTES));
    this.cursor = extend ? { ...cursor, head } : { day: cursor.day, anchor: head, head };
  }

  // To the neighbouring day of the grid, keeping the slots.
  stepDay(days: readonly Day[], direction: 1 | -1): void {
    const cursor = this.cursor;
    if (!cursor) return;
    const day = days[days.indexOf(cursor.day) + direction];
    if (day !== undefined) this.cursor = { ...cursor, day };
  }

  get selecting(): boolean {
    return this.cursor !== null && this.cursor.anchor !== this.cursor.head;
  }

  // What Enter creates: half an hour, or the selection with its last slot.
  get span(): MinuteSpan | undefined {
    const cursor = this.cursor;
    if (!cursor) return undefined;
    if (cursor.anchor === cursor.head) return clickSpan(cursor.anchor);
    const start = Math.min(cursor.anchor, cursor.head);
    return { start, end: Math.max(cursor.anchor, cursor.head) + SLOT_MINUTES };
  }

  // Escape: a selection collapses first, then the cursor goes. False when there was none.
  escape(): boolean {
    const cursor = this.cursor;
    if (!cursor) return false;
    this.cursor = this.selecting ? { ...cursor, anchor: cursor.head } : null;
    return true;
  }

  clear(): void {
    this.cursor = null;
  }

  // "Tue 3. 2. 10:00", or with a selection "Tue 3. 2. 10:00–10:30".
  label(labels: DayLabels, today: Day): string {
    const cursor = this.cursor;
    if (!cursor) return '';
    const start = Math.min(cursor.anchor, cursor.head);
    const day = `${labels.weekdayDayLabel(cursor.day, today)} ${clockText(start)}`;
    if (!this.selecting) return day;
    return `${day}–${clockText(Math.max(cursor.anchor, cursor.head) + SLOT_MINUTES)}`;
  }
}
