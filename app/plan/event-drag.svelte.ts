// Moving and resizing an event on the time grid. A press on an event lifts it after 4 px of
// travel; the preview then snaps to the slot grid under the pointer (keeping the point where it
// was grabbed), or to an all-day cell, and the resize handle moves only the end. Releasing says
// what to change, or why nothing changes; the page runs the operation.
//
//   drag.press(item, 'move', point, 620);
//   drag.move(point2, { zone: 'column', day: '2026-02-04', minute: 700 });
//   drag.release();   // { kind: 'timed', day: '2026-02-04', span: { start: 675, end: 735 } }
import type { Day } from '../core/time';
import { allDayMoveLabel, moveLabel, resizeLabel, type DayLabels } from './gesture-labels';
import {
  ALL_DAY_INTO_GRID_MINUTES,
  CANCELLED,
  PICKED_UP,
  columnDrop,
  dropRefusal,
  grabOffset,
  isDrag,
  movedStart,
  resizedEnd,
  type DropZone,
  type MinuteSpan,
  type Point,
} from './grid-gestures';

// The event as it was when pressed.
export interface DraggedItem {
  id: string;
  title: string;
  // Where the event comes from: `atrium` for the user's own, which alone may change here.
  source: string;
  allDay: boolean;
  // Timed: the day drawn and its minutes; all-day: the first day.
  day: Day;
  start: number;
  end: number;
  // The days the event covers (1 for a timed event within one day).
  days: number;
}

export type DragMode = 'move' | 'resize';

export type DragTarget =
  { zone: 'column'; day: Day; minute: number } | { zone: 'all-day'; day: Day } | null;

export type Preview =
  { zone: 'column'; day: Day; span: MinuteSpan } | { zone: 'all-day'; day: Day };

export interface DragState {
  item: DraggedItem;
  mode: DragMode;
  live: boolean;
  preview: Preview | null;
  refusal: string | undefined;
  label: string;
  pointer: Point;
}

export type DropResult =
  | { kind: 'none' }
  | { kind: 'refused'; text: string }
  | { kind: 'timed'; day: Day; span: MinuteSpan }
  | { kind: 'all-day'; day: Day }
  | { kind: 'resize'; end: number };

export interface DragHost {
  readonly labels: DayLabels;
  today(): Day;
  // The live region leaves out a repeat within 1.5 s.
  announce(text: string): void;
}

export class EventDrag {
  state = $state.raw<DragState | null>(null);
  readonly #host: DragHost;
  #origin: Point = { x: 0, y: 0 };
  #grab = 0;

  constructor(host: DragHost) {
    this.#host = host;
  }

  get live(): boolean {
    return this.state?.live === true;
  }

  // Zones that would refuse the dragged item, drawn dimmed.
  refuses(zone: DropZone): boolean {
    const state = this.state;
    return (
      state?.live === true && state.mode === 'move' && dropRefusal(state.item, zone) !== undefined
    );
  }

  press(item: DraggedItem, mode: DragMode, point: Point, pointerMinute: number): void {
    this.#origin = point;
    this.#grab = item.allDay ? 0 : grabOffset(pointerMinute, item.start);
    this.state = {
      item,
      mode,
      live: false,
      preview: null,
      refusal: undefined,
      label: '',
      pointer: point,
    };
  }

  move(point: Point, target: DragTarget): void {
    const state = this.state;
    if (!state) return;
    if (!state.live && !isDrag(this.#origin, point)) return;
    if (!state.live) this.#say(`${PICKED_UP} ${state.item.title}`);
    const preview = this.#previewOf(state, target);
    const label = preview ? this.#labelOf(state, preview) : '';
    const zone: DropZone | undefined = preview ? preview.zone : undefined;
    const refusal = zone && state.mode === 'move' ? dropRefusal(state.item, zone) : undefined;
    if (label !== state.label && label !== '') this.#say(label);
    this.state = { ...state, live: true, preview, refusal, label, pointer: point };
  }

  // What the release changes. A drag that never lifted is a click: nothing, so the item opens.
  release(): DropResult {
    const state = this.state;
    this.state = null;
    if (!state?.live) return { kind: 'none' };
    const { item, preview } = state;
    if (!preview) {
      this.#say(CANCELLED);
      return { kind: 'none' };
    }
    if (state.refusal) return { kind: 'refused', text: state.refusal };
    if (state.mode === 'resize') {
      if (preview.zone !== 'column' || preview.span.end === item.end) return { kind: 'none' };
      return { kind: 'resize', end: preview.span.end };
    }
    if (preview.zone === 'all-day') {
      if (item.allDay && preview.day === item.day) return { kind: 'none' };
      return { kind: 'all-day', day: preview.day };
    }
    const moved = item.allDay
      ? { allDay: true as const, day: item.day }
      : { allDay: false as const, day: item.day, start: item.start, end: item.end };
    const drop = columnDrop(moved, preview.day, preview.span.start);
    return drop.changed ? { kind: 'timed', day: drop.day, span: drop.span } : { kind: 'none' };
  }

  // Escape, or the pointer lost: the item goes back.
  cancel(): void {
    const state = this.state;
    this.state = null;
    if (state?.live) this.#say(CANCELLED);
  }

  #previewOf(state: DragState, target: DragTarget): Preview | null {
    const { item } = state;
    if (!target) return null;
    if (state.mode === 'resize') {
      if (target.zone !== 'column') return null;
      return {
        zone: 'column',
        day: item.day,
        span: { start: item.start, end: resizedEnd(target.minute, item.start) },
      };
    }
    if (target.zone === 'all-day') return { zone: 'all-day', day: target.day };
    const length = item.allDay ? ALL_DAY_INTO_GRID_MINUTES : item.end - item.start;
    const start = movedStart(target.minute, this.#grab, length);
    return { zone: 'column', day: target.day, span: { start, end: start + length } };
  }

  #labelOf(state: DragState, preview: Preview): string {
    const { labels } = this.#host;
    const today = this.#host.today();
    if (preview.zone === 'all-day') return allDayMoveLabel(labels, today, preview.day);
    if (state.mode === 'resize') return resizeLabel(labels, preview.span.start, preview.span.end);
    return moveLabel(labels, today, preview.day, preview.span);
  }

  #say(text: string): void {
    this.#host.announce(text);
  }
}
