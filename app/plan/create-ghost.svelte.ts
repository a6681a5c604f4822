// The creation ghost on the time grid: pressing on empty time and dragging draws it, a plain click
// draws half an hour, a second click on the open ghost makes it a whole hour, and dragging across
// the all-day row draws a band of days. Releasing hands it to the create popover; closing fades
// it out. Positions arrive already read off the grid (day, minute); this class holds the rules.
//
//   ghost.pressTimed({ x, y }, '2026-02-03', 600, now);
//   ghost.moveTimed({ x, y: y + 40 }, '2026-02-03', 690);   // drag: 10:00–11:45
//   ghost.release();                                       // the popover opens
import type { Day } from '../core/time';
import {
  clickSpan,
  doubleClickSpan,
  dragCreateSpan,
  isDrag,
  isSecondClick,
  type MinuteSpan,
  type Point,
  type Press,
} from './grid-gestures';

export type GhostPhase = 'drag' | 'open' | 'closing';

export type Ghost =
  | { allDay: false; day: Day; span: MinuteSpan; phase: GhostPhase }
  | { allDay: true; first: Day; last: Day; phase: GhostPhase };

// How long a closing ghost fades before it goes.
export const GHOST_CLOSE_MS = 150;
export const GHOST_CLOSE_REDUCED_MS = 100;

export interface GhostHost {
  // The create popover opens for the ghost.
  open(): void;
  // A double click asks for the title at once.
  focusTitle(): void;
  reducedMotion(): boolean;
}

type Pressed =
  | { allDay: false; point: Point; day: Day; minute: number; at: number }
  | { allDay: true; point: Point; day: Day };

export class CreateGhost {
  ghost = $state.raw<Ghost | null>(null);
  readonly #host: GhostHost;
  #pressed: Pressed | undefined;
  #dragging = false;
  // The click that opened the popover, for the second click of a double click.
  #firstClick: (Press & { minute: number }) | undefined;
  #closing: ReturnType<typeof setTimeout> | undefined;

  constructor(host: GhostHost) {
    this.#host = host;
  }

  get open(): boolean {
    return this.ghost?.phase === 'open';
  }

  get drawing(): boolean {
    return this.#dragging;
  }

  // Whether a press here is the second click of a double click on the open ghost.
  isSecondClick(point: Point, day: Day, at: number): boolean {
    const first = this.#firstClick;
    return this.open && first !== undefined && isSecondClick(first, { point, column: day, at });
  }

  // The second click: a whole hour on the half-hour grid from the first click's minute.
  doubleClick(): void {
    const first = this.#firstClick;
    if (!first) return;
    this.#firstClick = undefined;
    this.ghost = {
      allDay: false,
      day: first.column,
      span: doubleClickSpan(first.minute),
      phase: 'open',
    };
    this.#host.focusTitle();
  }

  pressTimed(point: Point, day: Day, minute: number, at: number): void {
    this.#settle();
    this.#pressed = { allDay: false, point, day, minute, at };
    this.#dragging = false;
  }

  moveTimed(point: Point, day: Day, minute: number): void {
    const pressed = this.#pressed;
    if (!pressed || pressed.allDay) return;
    if (!this.#dragging && !isDrag(pressed.point, point)) return;
    this.#dragging = true;
    this.ghost = {
      allDay: false,
      day,
      span: dragCreateSpan(pressed.minute, minute),
      phase: 'drag',
    };
  }

  pressAllDay(point: Point, day: Day): void {
    this.#settle();
    this.#pressed = { allDay: true, point, day };
    this.#dragging = false;
  }

  // `day`: the nearest cell within the band, or none when the pointer left it.
  moveAllDay(point: Point, day: Day | undefined): void {
    const pressed = this.#pressed;
    if (!pressed?.allDay || day === undefined) return;
    if (!this.#dragging && !isDrag(pressed.point, point)) return;
    this.#dragging = true;
    const [first, last] = pressed.day <= day ? [pressed.day, day] : [day, pressed.day];
    this.ghost = { allDay: true, first, last, phase: 'drag' };
  }

  // The press ends: a drag opens the popover on what it drew; a plain click on a time column
  // draws half an hour first. A plain click on the all-day row draws nothing.
  release(): void {
    const pressed = this.#pressed;
    this.#pressed = undefined;
    if (!pressed) return;
    if (this.#dragging) {
      this.#dragging = false;
      const ghost = this.ghost;
      if (!ghost) return;
      this.ghost = { ...ghost, phase: 'open' };
      this.#firstClick = undefined;
      this.#host.open();
      return;
    }
    if (pressed.allDay) return;
    this.ghost = {
      allDay: false,
      day: pressed.day,
      span: clickSpan(pressed.minute),
      phase: 'open',
    };
    this.#firstClick = {
      at: pressed.at,
      point: pressed.point,
      column: pressed.day,
      minute: pressed.minute,
    };
    this.#host.open();
  }

  // A ghost from the keyboard's slot cursor.
  openAt(day: Day, span: MinuteSpan): void {
    this.#settle();
    this.#firstClick = undefined;
    this.ghost = { allDay: false, day, span, phase: 'open' };
    this.#host.open();
  }

  // Escape while drawing: nothing was asked for yet.
  cancel(): void {
    this.#pressed = undefined;
    this.#dragging = false;
    this.ghost = null;
  }

  // The popover closed: the ghost fades, then goes.
  close(): void {
    this.#firstClick = undefined;
    const ghost = this.ghost;
    if (!ghost || ghost.phase === 'closing') return;
    this.ghost = { ...ghost, phase: 'closing' };
    const ms = this.#host.reducedMotion() ? GHOST_CLOSE_REDUCED_MS : GHOST_CLOSE_MS;
    this.#closing = setTimeout(() => {
      this.#closing = undefined;
      if (this.ghost?.phase === 'closing') this.ghost = null;
    }, ms);
  }

  // A new gesture does not wait for the last ghost's fade.
  #settle(): void {
    if (this.#closing !== undefined) clearTimeout(this.#closing);
    this.#closing = undefined;
    if (this.ghost?.phase === 'closing') this.ghost = null;
  }
}
