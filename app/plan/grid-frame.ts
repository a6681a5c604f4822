// Where the pointer is on the time grid: which day's column or all-day cell lies under a point,
// and which minute of the day. The grid is measured again at every sampled frame, because it
// scrolls (also by itself, near its edges) while a gesture runs.
//
//   const frame = measureGrid(gridElement, hour);
//   columnAt(frame, event.clientX)       // '2026-02-03'
//   minuteAtPoint(frame, event.clientY)  // 615
import type { Day } from '../core/time';
import { minuteAt } from './grid-geometry';
import type { Point } from './grid-gestures';

// How far above and below the all-day row a creation drag still picks its nearest cell.
export const ALL_DAY_BAND_PX = 40;
// Near the scroll area's top or bottom edge a gesture scrolls the grid…
export const EDGE_SCROLL_ZONE_PX = 36;
// …by this much per pointer move.
export const EDGE_SCROLL_STEP_PX = 12;

export interface Span {
  day: Day;
  left: number;
  right: number;
}

export interface GridFrame {
  hour: number;
  columns: Span[];
  // The client y of 00:00: the top of the columns, which moves as the grid scrolls.
  dayTop: number;
  allDay: Span[];
  allDayTop: number;
  allDayBottom: number;
  // The visible part of the scroll area.
  scrollTop: number;
  scrollBottom: number;
}

function spans(root: ParentNode, selector: string, key: string): Span[] {
  return [...root.querySelectorAll<HTMLElement>(selector)].map((element) => {
    const box = element.getBoundingClientRect();
    return { day: element.dataset[key] ?? '', left: box.left, right: box.right };
  });
}

// The grid as it stands now; the columns carry `data-column-day`, the all-day cells
// `data-all-day`, the days' box `data-day-box` and the scroll area `data-time-scroll`.
export function measureGrid(root: HTMLElement, hour: number): GridFrame {
  const dayBox = root.querySelector('[data-day-box]')?.getBoundingClientRect();
  const row = root.querySelector('[data-all-day-row]')?.getBoundingClientRect();
  const scroll = root.querySelector('[data-time-scroll]')?.getBoundingClientRect();
  return {
    hour,
    columns: spans(root, '[data-column-day]', 'columnDay'),
    dayTop: dayBox?.top ?? 0,
    allDay: spans(root, '[data-all-day]', 'allDay'),
    allDayTop: row?.top ?? 0,
    allDayBottom: row?.bottom ?? 0,
    scrollTop: scroll?.top ?? 0,
    scrollBottom: scroll?.bottom ?? 0,
  };
}

function spanAt(list: readonly Span[], x: number): Day | undefined {
  return list.find((span) => x >= span.left && x < span.right)?.day;
}

// The nearest span: the one under x, else the first or last when x lies beyond them.
function nearestSpan(list: readonly Span[], x: number): Day | undefined {
  const under = spanAt(list, x);
  if (under !== undefined || list.length === 0) return under;
  return x < list[0]!.left ? list[0]!.day : list[list.length - 1]!.day;
}

// The column under x; beyond the first or last column, that column.
export function columnAt(frame: GridFrame, x: number): Day | undefined {
  return nearestSpan(frame.columns, x);
}

export function minuteAtPoint(frame: GridFrame, y: number): number {
  return minuteAt(y - frame.dayTop, frame.hour);
}

// Over the visible time area.
export function overColumns(frame: GridFrame, point: Point): boolean {
  return (
    point.y >= frame.scrollTop &&
    point.y < frame.scrollBottom &&
    spanAt(frame.columns, point.x) !== undefined
  );
}

// The all-day cell under the point, within `band` pixels above or below the row.
export function allDayCellAt(frame: GridFrame, point: Point, band = 0): Day | undefined {
  if (point.y < frame.allDayTop - band || point.y > frame.allDayBottom + band) return undefined;
  return band > 0 ? nearestSpan(frame.allDay, point.x) : spanAt(frame.allDay, point.x);
}

// How far to scroll the grid for a pointer near its top or bottom edge (negative: up). A
// pointer only passing through the zone on its way in (from the all-day row, say) is heading
// away from the edge and scrolls nothing.
export function edgeScroll(
  area: { top: number; bottom: number },
  y: number,
  previousY = y,
): number {
  if (y < area.top || y > area.bottom) return 0;
  if (y - area.top < EDGE_SCROLL_ZONE_PX && y <= previousY) return -EDGE_SCROLL_STEP_PX;
  if (area.bottom - y < EDGE_SCROLL_ZONE_PX && y >= previousY) return EDGE_SCROLL_STEP_PX;
  return 0;
}

// Keeps the latest pointer position and hands it on once per display frame.
export class FrameSampler {
  #latest: Point | undefined;
  #handle: number | undefined;
  readonly #run: (point: Point) => void;

  constructor(run: (point: Point) => void) {
    this.#run = run;
  }

  push(point: Point): void {
    this.#latest = point;
    this.#handle ??= requestAnimationFrame(() => this.flush());
  }

  // Runs the pending position now (before a release reads it).
  flush(): void {
    if (this.#handle !== undefined) cancelAnimationFrame(this.#handle);
    this.#handle = undefined;
    const point = this.#latest;
    this.#latest = undefined;
    if (point) this.#run(point);
  }

  cancel(): void {
    if (this.#handle !== undefined) cancelAnimationFrame(this.#handle);
    this.#handle = undefined;
    this.#latest = undefined;
  }
}
