// The words drawn beside the grid's gestures: the creation ghost, the create popover's range,
// a moved block's target and a resized block's new end. Day names come from the core's labels.
//
//   ghostDragLabel(core.time, { start: 600, end: 690 })   // '10:00–11:30 · 1 h 30'
//   resizeLabel(core.time, 600, 645)                      // '–10:45 · 45 min'
import type { Day, TimeCalls } from '../core/time';
import { clockText } from './grid-geometry';
import type { MinuteSpan } from './grid-gestures';

export const NEW_EVENT_TITLE = 'New event';
const DOT = ' · ';

// The core's labels the gestures use: day names and lengths.
export type DayLabels = Pick<TimeCalls, 'weekdayDayLabel' | 'durationLabel'>;

// Start clock, en dash, end clock; an end at 1440 reads "24:00".
export function spanRange(span: MinuteSpan): string {
  return `${clockText(span.start)}–${clockText(span.end)}`;
}

// While a creation ghost is drawn: its range and its length.
export function ghostDragLabel(labels: DayLabels, span: MinuteSpan): string {
  return spanRange(span) + DOT + labels.durationLabel(span.end - span.start);
}

// Once the popover is open the ghost names what will be created.
export function ghostOpenLines(title: string, span: MinuteSpan): readonly [string, string] {
  return [title.trim() === '' ? NEW_EVENT_TITLE : title, spanRange(span)];
}

// The create popover's range: the day and the clocks, or the all-day days.
export function createRangeLabel(
  labels: DayLabels,
  today: Day,
  ghost: { day: Day; span: MinuteSpan } | { first: Day; last: Day },
): string {
  if ('span' in ghost)
    return labels.weekdayDayLabel(ghost.day, today) + DOT + spanRange(ghost.span);
  const first = labels.weekdayDayLabel(ghost.first, today);
  return ghost.first === ghost.last
    ? first
    : `${first}–${labels.weekdayDayLabel(ghost.last, today)}`;
}

// Beside a block being moved over a time column.
export function moveLabel(labels: DayLabels, today: Day, day: Day, span: MinuteSpan): string {
  return labels.weekdayDayLabel(day, today) + DOT + spanRange(span);
}

// Beside a block being moved over an all-day cell.
export function allDayMoveLabel(labels: DayLabels, today: Day, day: Day): string {
  return labels.weekdayDayLabel(day, today);
}

// Beside a block being resized: its new end and its new length.
export function resizeLabel(labels: DayLabels, start: number, end: number): string {
  return `–${clockText(end)}${DOT}${labels.durationLabel(end - start)}`;
}

// A read-only block tells assistive technology why it cannot be dragged.
export function readOnlyBlockLabel(title: string, range: string, reason: string): string {
  return `${title}, ${range}, ${reason}`;
}
