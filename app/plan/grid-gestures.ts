// The arithmetic of the grid's pointer gestures: when a press becomes a drag, the span a
// creation drag or a click draws, where a moved block lands and where a resized one ends, and
// which events refuse to move. Spans are minutes of one day, the end exclusive (1440 = 24:00);
// the components own the pointer, the popover and the operations.
//
//   dragCreateSpan(600, 690)        // { start: 600, end: 705 }   10:00–11:45
//   clickSpan(1430)                 // { start: 1410, end: 1440 } 23:30–24:00
//   movedStart(620, 20, 60)         // 600: grabbed 20 min into a one-hour block
import { MINUTES_PER_DAY, SLOT_MINUTES } from './grid-geometry';

// Pointer travel before a press becomes a drag, so a shaky click stays a click.
export const DRAG_THRESHOLD_PX = 4;
export const DOUBLE_CLICK_MS = 450;
export const DOUBLE_CLICK_PX = 8;
// The last slot that still starts inside the day.
export const LAST_SLOT_START = MINUTES_PER_DAY - SLOT_MINUTES;
export const CLICK_MINUTES = 30;
export const DOUBLE_CLICK_MINUTES = 60;
// An all-day event dragged into the grid has no length of its own there.
export const ALL_DAY_INTO_GRID_MINUTES = 60;

export const GOOGLE_EVENT_REFUSAL = 'Open this Google event to change its date or time.';
export const READ_ONLY_REFUSAL = 'This event is read-only.';
export const MULTI_DAY_REFUSAL = 'Change multi-day events in their event details.';
export const GOOGLE_CHIP_REFUSAL_SUFFIX =
  ' comes from Google Calendar. Open its details to change it.';
export const PICKED_UP = 'Picked up';
export const CANCELLED = 'Cancelled, back in place';

export interface Point {
  x: number;
  y: number;
}

export interface MinuteSpan {
  start: number;
  end: number;
}

export function floorTo(minute: number, step: number): number {
  return Math.floor(minute / step) * step;
}

export function roundTo(minute: number, step: number): number {
  return Math.round(minute / step) * step;
}

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

export function travel(from: Point, to: Point): number {
  return Math.hypot(to.x - from.x, to.y - from.y);
}

// A press turns into a drag (creation, move or resize) once the pointer has gone 4 px.
export function isDrag(from: Point, to: Point): boolean {
  return travel(from, to) >= DRAG_THRESHOLD_PX;
}

// The slot a minute falls in, kept inside the day.
function slotOf(minute: number): number {
  return clamp(floorTo(minute, SLOT_MINUTES), 0, LAST_SLOT_START);
}

// A creation drag covers both ends' slots whichever way it was drawn: the later slot is
// included, so its end is one slot further.
export function dragCreateSpan(pressMinute: number, pointerMinute: number): MinuteSpan {
  const a = slotOf(pressMinute);
  const b = slotOf(pointerMinute);
  return { start: Math.min(a, b), end: Math.max(a, b) + SLOT_MINUTES };
}

// A plain click draws half an hour from its slot, pulled back so it ends by 24:00.
export function clickSpan(minute: number): MinuteSpan {
  const start = Math.min(slotOf(minute), MINUTES_PER_DAY - CLICK_MINUTES);
  return { start, end: start + CLICK_MINUTES };
}

// A double click asks for a whole hour on the half-hour grid, from the first click's minute.
export function doubleClickSpan(firstMinute: number): MinuteSpan {
  const start = clamp(floorTo(firstMinute, 30), 0, MINUTES_PER_DAY - DOUBLE_CLICK_MINUTES);
  return { start, end: start + DOUBLE_CLICK_MINUTES };
}

export interface Press {
  at: number; // milliseconds
  point: Point;
  column: string; // the column's day
}

// The second press of a double click: soon enough, close enough and in the same column.
export function isSecondClick(first: Press, second: Press): boolean {
  return (
    second.column === first.column &&
    second.at - first.at <= DOUBLE_CLICK_MS &&
    travel(first.point, second.point) <= DOUBLE_CLICK_PX
  );
}

// Where the pointer was inside the block when it was lifted, so the block moves under the
// pointer instead of jumping its start to it.
export function grabOffset(pointerMinute: number, blockStart: number): number {
  return pointerMinute - blockStart;
}

// A moved block's new start: snapped to the slot grid, and held back so that all of it stays
// before 24:00.
export function movedStart(pointerMinute: number, offset: number, length: number): number {
  const snapped = roundTo(pointerMinute - offset, SLOT_MINUTES);
  return clamp(snapped, 0, Math.max(0, MINUTES_PER_DAY - length));
}

// What is being moved: the day and minutes of a timed block, or an all-day event.
export type MovedEvent =
  { allDay: false; day: string; start: number; end: number } | { allDay: true; day: string };

export type ColumnDrop = { changed: false } | { changed: true; day: string; span: MinuteSpan };

// Dropping on a time column at `start`: a timed block put back on its own slot is no change.
export function columnDrop(event: MovedEvent, day: string, start: number): ColumnDrop {
  const length = event.allDay ? ALL_DAY_INTO_GRID_MINUTES : event.end - event.start;
  if (!event.allDay && event.day === day && event.start === start) return { changed: false };
  return { changed: true, day, span: { start, end: start + length } };
}

// A resized block's end: the pointer's nearest slot edge, keeping at least one slot and ending
// by 24:00.
export function resizedEnd(pointerMinute: number, start: number): number {
  return clamp(roundTo(pointerMinute, SLOT_MINUTES), start + SLOT_MINUTES, MINUTES_PER_DAY);
}

export interface DraggedEvent {
  title: string;
  source?: string;
  allDay: boolean;
  // How many days the event covers (an all-day event's days; 1 for a timed event within a day).
  days: number;
}

export type DropZone = 'column' | 'all-day';

// Only events created here can change; downloaded ones say why not.
export function readOnlyReason(event: DraggedEvent): string | undefined {
  if (event.source === 'atrium') return undefined;
  if (event.allDay) return event.title + GOOGLE_CHIP_REFUSAL_SUFFIX;
  return event.source === 'google' ? GOOGLE_EVENT_REFUSAL : READ_ONLY_REFUSAL;
}

// Why a drop onto `zone` is refused, or undefined when it is taken.
export function dropRefusal(event: DraggedEvent, zone: DropZone): string | undefined {
  const readOnly = readOnlyReason(event);
  if (readOnly !== undefined) return readOnly;
  if (event.days > 1 && (!event.allDay || zone === 'column')) return MULTI_DAY_REFUSAL;
  return undefined;
}
