// Where things sit on the day and week time grid: minutes of the day against pixels, the hour
// labels of the gutter, the first scroll position and the boxes of the event blocks the core's
// lane layout places. Everything here is arithmetic on minutes; the days come from the core.
//
//   const hour = hourHeight(phone);                 // 48, or 56 on a narrow window
//   minuteAt(130, hour)                             // 162 (02:42)
//   blockBox(block, hour, 180)                      // { top, height, left, width } in pixels
import type { DayEntry, LayoutBlock } from '../core/calendar';
import type { ClockTime, LocalDateTime } from '../core/time';

export const MINUTES_PER_DAY = 1440;
export const SLOT_MINUTES = 15;
export const SLOTS_PER_DAY = MINUTES_PER_DAY / SLOT_MINUTES;
export const HOUR_HEIGHT = 48;
// Narrow windows are touched with fingers, so their hours are taller.
export const NARROW_HOUR_HEIGHT = 56;
// The grid's height before it has been measured: a day at the wide hour height.
export const ASSUMED_GRID_HEIGHT = 24 * HOUR_HEIGHT;
// An hour label this close to the now label would overlap it.
export const NOW_LABEL_CLEARANCE = 22;
// Where the grid opens when today is not among its columns.
export const DEFAULT_SCROLL_MINUTE = 7 * 60;
// When today is shown, the grid opens this long before the current time.
export const SCROLL_LEAD_MINUTES = 120;
// Blocks shorter than this have no room for a second line.
export const SHORT_BLOCK_MINUTES = 40;
// Blocks shorter than this have no room for a resize grip.
export const RESIZE_GRIP_MINUTES = 30;

// Block insets: the lanes share the column less 4 px, starting 2 px from its left; each block
// leaves a 2 px gap to its right and below so neighbours stay apart.
export const COLUMN_INSET = 4;
export const COLUMN_LEFT = 2;
export const BLOCK_GAP = 2;

export function hourHeight(narrow: boolean): number {
  return narrow ? NARROW_HOUR_HEIGHT : HOUR_HEIGHT;
}

export function pixelsOf(minutes: number, hour: number): number {
  return (minutes * hour) / 60;
}

export function minutesOf(pixels: number, hour: number): number {
  return (pixels * 60) / hour;
}

// The minute under a point `y` pixels below the grid's top: a minute of the day, 0–1439.
export function minuteAt(y: number, hour: number): number {
  return Math.min(MINUTES_PER_DAY - 1, Math.max(0, Math.floor(minutesOf(y, hour))));
}

// A minute of the day as a clock; 1440 is "24:00", the end of a block that runs to midnight.
export function clockText(minutes: number): ClockTime {
  const h = Math.floor(minutes / 60);
  const m = minutes % 60;
  return `${String(h).padStart(2, '0')}:${String(m).padStart(2, '0')}`;
}

// A clock of a day entry (`HH:MM`, up to "24:00") as a minute of the day.
export function minuteOfClock(clock: ClockTime): number {
  return Number(clock.slice(0, 2)) * 60 + Number(clock.slice(3, 5));
}

export interface HourLabel {
  text: ClockTime;
  // Pixels from the grid's top at the measured (or assumed) grid height.
  top: number;
  hidden: boolean;
}

// The gutter's labels 01:00–23:00. While today is shown (`nowMinute` given) a label within
// 22 px of the now label gives way to it.
export function hourLabels(
  nowMinute: number | undefined,
  gridHeight: number = ASSUMED_GRID_HEIGHT,
): HourLabel[] {
  const at = (minute: number) => (minute / MINUTES_PER_DAY) * gridHeight;
  const labels: HourLabel[] = [];
  for (let h = 1; h <= 23; h++) {
    const top = at(h * 60);
    const hidden = nowMinute !== undefined && Math.abs(top - at(nowMinute)) < NOW_LABEL_CLEARANCE;
    labels.push({ text: clockText(h * 60), top, hidden });
  }
  return labels;
}

// The minute of the day of a wall-clock reading (`YYYY-MM-DDTHH:MM:SS`).
export function minuteOfNow(now: LocalDateTime): number {
  return minuteOfClock(now.slice(11, 16));
}

// The first scroll position in pixels: two hours before now on today, else 07:00.
export function initialScrollTop(nowMinute: number | undefined, hour: number): number {
  const minute =
    nowMinute === undefined ? DEFAULT_SCROLL_MINUTE : Math.max(0, nowMinute - SCROLL_LEAD_MINUTES);
  return pixelsOf(minute, hour);
}

export interface BlockBox {
  top: number;
  height: number;
  left: number;
  width: number;
}

// A laid-out block's box inside a column `columnWidth` pixels wide.
export function blockBox(block: LayoutBlock, hour: number, columnWidth: number): BlockBox {
  const share = (columnWidth - COLUMN_INSET) / block.lanes;
  return {
    top: pixelsOf(block.top, hour),
    height: Math.max(0, pixelsOf(block.height, hour) - BLOCK_GAP),
    left: COLUMN_LEFT + block.lane * share,
    width: Math.max(0, share - BLOCK_GAP),
  };
}

// The same box as inline CSS, for a column whose width only the browser knows.
export function blockStyle(block: LayoutBlock, hour: number): string {
  const share = `(100% - ${COLUMN_INSET}px) / ${block.lanes}`;
  return [
    `top: ${pixelsOf(block.top, hour)}px`,
    `height: ${Math.max(0, pixelsOf(block.height, hour) - BLOCK_GAP)}px`,
    `left: calc(${COLUMN_LEFT}px + ${share} * ${block.lane})`,
    `width: calc(${share} - ${BLOCK_GAP}px)`,
  ].join('; ');
}

export function isShortBlock(block: LayoutBlock): boolean {
  return block.height < SHORT_BLOCK_MINUTES;
}

// Only events the user may change get a grip, and only when it leaves room for the title.
export function showsResizeGrip(block: LayoutBlock, editable: boolean): boolean {
  return editable && block.height >= RESIZE_GRIP_MINUTES;
}

// A block's clock range: start, en dash, end.
export function entryRange(entry: DayEntry): string {
  return `${entry.start ?? ''}–${entry.end ?? ''}`;
}

// What a block writes: a short block one line, the start clock then the title; a longer one
// the title and under it the range.
export function blockLines(block: LayoutBlock): readonly string[] {
  const { item } = block;
  if (isShortBlock(block)) return [`${item.start ?? ''} ${item.title}`];
  return [item.title, entryRange(item)];
}

// A block is past once its day and its end (23:59 for an entry without one) are behind now.
export function isPastEntry(entry: DayEntry, now: LocalDateTime): boolean {
  return `${entry.date}T${entry.end ?? '23:59'}:00` < now;
}
