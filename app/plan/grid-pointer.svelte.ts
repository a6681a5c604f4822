// The time grid's pointer: one listener on the grid decides what a press starts (moving or
// resizing an event, drawing a creation ghost over time or over the all-day row), then follows
// the pointer once per display frame until it is released, cancelled or Escape is pressed.
// While the create popover is open a press elsewhere is its outside press, except the second
// click of a double click on the ghost's column.
//
//   const pointer = new GridPointer(host);
//   const detach = pointer.attach(gridElement);
import type { Day } from '../core/time';
import type { CreateFlow } from './create-flow.svelte';
import type { CreateGhost } from './create-ghost.svelte';
import { EventDrag, type DraggedItem, type DragTarget, type DropResult } from './event-drag.svelte';
import {
  ALL_DAY_BAND_PX,
  allDayCellAt,
  columnAt,
  edgeScroll,
  FrameSampler,
  measureGrid,
  minuteAtPoint,
  overColumns,
  type GridFrame,
} from './grid-frame';
import type { DayLabels } from './gesture-labels';
import type { Point } from './grid-gestures';

// The lowest pixels of a block that resize it instead of moving it…
export const RESIZE_HANDLE_PX = 6;
// …fewer on a block too short to spare them.
export const SHORT_RESIZE_HANDLE_PX = 4;
const SHORT_BLOCK_PX = 20;

export interface GridPointerHost {
  readonly labels: DayLabels;
  hour(): number;
  today(): Day;
  // Narrow screens drag nothing.
  phone(): boolean;
  // The event under a press, as it stands now; none when it is gone.
  itemOf(id: string, day: Day): DraggedItem | undefined;
  // The creation the grid's presses draw.
  readonly flow: CreateFlow;
  drop(item: DraggedItem, result: DropResult): void;
  announce(text: string): void;
}

type Gesture = { kind: 'drag'; item: DraggedItem } | { kind: 'timed' } | { kind: 'all-day' };

export class GridPointer {
  readonly drag: EventDrag;
  readonly #host: GridPointerHost;
  readonly #sampler = new FrameSampler((point) => this.#follow(point));
  #root: HTMLElement | undefined;
  #gesture: Gesture | undefined;
  #endGesture: (() => void) | undefined;
  // A lifted drag ends in a click on the item; that click must not open it.
  #swallowClick = false;

  constructor(host: GridPointerHost) {
    this.#host = host;
    this.drag = new EventDrag({
      labels: host.labels,
      today: () => host.today(),
      announce: (text) => host.announce(text),
    });
  }

  get ghost(): CreateGhost {
    return this.#host.flow.ghost;
  }

  // Whether a gesture follows the pointer (the workspace's keys rest meanwhile).
  get busy(): boolean {
    return this.#gesture !== undefined && (this.drag.live || this.ghost.drawing);
  }

  attach(root: HTMLElement): () => void {
    this.#root = root;
    const press = (event: PointerEvent) => this.#press(event);
    const click = (event: MouseEvent) => {
      if (!this.#swallowClick) return;
      this.#swallowClick = false;
      event.preventDefault();
      event.stopPropagation();
    };
    const detachFlow = this.#host.flow.attach((event) => this.#secondClick(event));
    root.addEventListener('pointerdown', press);
    root.addEventListener('click', click, true);
    return () => {
      this.cancel();
      detachFlow();
      root.removeEventListener('pointerdown', press);
      root.removeEventListener('click', click, true);
      this.#root = undefined;
    };
  }

  // Escape, or the view went away: the gesture ends and nothing changes.
  cancel(): void {
    this.#sampler.cancel();
    this.#endGesture?.();
    if (this.#gesture?.kind === 'drag') this.drag.cancel();
    else if (this.#gesture) this.ghost.cancel();
    this.#gesture = undefined;
  }

  // The second press of a double click on the open ghost's column makes it an hour.
  #secondClick(event: PointerEvent): boolean {
    const target = event.target as Element;
    const day = target.closest<HTMLElement>('[data-column-day]')?.dataset.columnDay;
    const point = { x: event.clientX, y: event.clientY };
    if (day === undefined || !this.ghost.isSecondClick(point, day, event.timeStamp)) return false;
    this.ghost.doubleClick();
    return true;
  }

  #press(event: PointerEvent): void {
    const target = event.target;
    if (!(target instanceof Element) || event.button !== 0 || this.#gesture) return;
    if (event.pointerType === 'touch' || this.#host.phone()) return;
    if (target.closest('a, [data-no-grid-press]')) return;
    const root = this.#root;
    if (!root) return;
    const frame = measureGrid(root, this.#host.hour());
    const point = { x: event.clientX, y: event.clientY };
    const item = target.closest<HTMLElement>('[data-event-id]');
    if (item) {
      this.#pressItem(item, point, frame);
      return;
    }
    const column = target.closest<HTMLElement>('[data-column-day]')?.dataset.columnDay;
    if (column !== undefined) {
      event.preventDefault();
      this.ghost.pressTimed(point, column, minuteAtPoint(frame, point.y), event.timeStamp);
      this.#begin({ kind: 'timed' });
      return;
    }
    const cell = target.closest<HTMLElement>('[data-all-day]')?.dataset.allDay;
    if (cell !== undefined) {
      event.preventDefault();
      this.ghost.pressAllDay(point, cell);
      this.#begin({ kind: 'all-day' });
    }
  }

  #pressItem(element: HTMLElement, point: Point, frame: GridFrame): void {
    const id = element.dataset.eventId ?? '';
    const day = element.dataset.day ?? '';
    const item = this.#host.itemOf(id, day);
    if (!item) return;
    const box = element.getBoundingClientRect();
    const handle = box.height < SHORT_BLOCK_PX ? SHORT_RESIZE_HANDLE_PX : RESIZE_HANDLE_PX;
    const resizable = !item.allDay && element.dataset.resizable === '';
    const mode = resizable && box.bottom - point.y <= handle ? 'resize' : 'move';
    this.drag.press(item, mode, point, minuteAtPoint(frame, point.y));
    this.#begin({ kind: 'drag', item });
  }

  #begin(gesture: Gesture): void {
    this.#gesture = gesture;
    let previousY: number | undefined;
    const move = (event: PointerEvent) => {
      const point = { x: event.clientX, y: event.clientY };
      this.#edgeScroll(point, previousY ?? point.y);
      previousY = point.y;
      this.#sampler.push(point);
    };
    const up = () => this.#release();
    const lost = () => this.cancel();
    const escape = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      this.cancel();
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
    window.addEventListener('pointercancel', lost);
    window.addEventListener('keydown', escape, true);
    this.#endGesture = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('pointercancel', lost);
      window.removeEventListener('keydown', escape, true);
      this.#endGesture = undefined;
    };
  }

  #release(): void {
    this.#sampler.flush();
    const gesture = this.#gesture;
    this.#endGesture?.();
    this.#gesture = undefined;
    if (gesture?.kind !== 'drag') {
      this.ghost.release();
      return;
    }
    const lifted = this.drag.live;
    const result = this.drag.release();
    if (lifted) this.#swallowClick = true;
    // The click that may follow is on the item only when the pointer ended there.
    setTimeout(() => (this.#swallowClick = false));
    if (result.kind !== 'none') this.#host.drop(gesture.item, result);
  }

  // One sampled pointer position: the gesture follows it.
  #follow(point: Point): void {
    const root = this.#root;
    const gesture = this.#gesture;
    if (!root || !gesture) return;
    const frame = measureGrid(root, this.#host.hour());
    if (gesture.kind === 'drag') {
      this.drag.move(point, dropTarget(frame, point));
    } else if (gesture.kind === 'timed') {
      const day = columnAt(frame, point.x);
      if (day !== undefined) this.ghost.moveTimed(point, day, minuteAtPoint(frame, point.y));
    } else {
      this.ghost.moveAllDay(point, allDayCellAt(frame, point, ALL_DAY_BAND_PX));
    }
  }

  // Near the scroll area's edges the grid scrolls under a moving pointer.
  #edgeScroll(point: Point, previousY: number): void {
    const root = this.#root;
    if (!root || this.#gesture?.kind === 'all-day') return;
    const scroller = root.querySelector<HTMLElement>('[data-time-scroll]');
    if (!scroller) return;
    const step = edgeScroll(scroller.getBoundingClientRect(), point.y, previousY);
    if (step !== 0) scroller.scrollTop += step;
  }
}

function dropTarget(frame: GridFrame, point: Point): DragTarget {
  const cell = allDayCellAt(frame, point);
  if (cell !== undefined) return { zone: 'all-day', day: cell };
  if (!overColumns(frame, point)) return null;
  const day = columnAt(frame, point.x);
  return day === undefined ? null : { zone: 'column', day, minute: minuteAtPoint(frame, point.y) };
}
