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
// The labels of the toasts after a change on the grid.
export type ToastLabels = Pick<TimeCalls, 'relativeDay' | 'spanLabel'>;

export const UNTITLED_EVENT = 'Untitled event';
// Titles in the grid's toasts are cut to this many characters.
export const TOAST_TITLE_CHARS = 32;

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

// A title cut to 32 characters, the last being an ellipsis, so a toast stays one line.
export function toastTitle(title: string): string {
  const chars = [...title];
  return chars.length <= TOAST_TITLE_CHARS
    ? title
    : `${chars.slice(0, TOAST_TITLE_CHARS - 1).join('')}…`;
}

export interface ToastText {
  text: string;
  // The title as the toast shows it, emphasised.
  name: string;
}

function toastText(verb: string, title: string, rest: string): ToastText {
  const name = toastTitle(title);
  return { text: `${verb} ${name}${DOT}${rest}`, name };
}

// "Created Lunch · today 12:00–13:00", or for days "Created Trip · Tue 3.–Thu 5. 2.".
export function createdText(
  labels: ToastLabels,
  today: Day,
  title: string,
  ghost: { day: Day; span: MinuteSpan } | { first: Day; last: Day },
): ToastText {
  const rest =
    'span' in ghost
      ? `${labels.relativeDay(ghost.day, today)} ${spanRange(ghost.span)}`
      : labels.spanLabel(ghost.first, ghost.last, today);
  return toastText('Created', title, rest);
}

// "Moved Lunch · tomorrow 10:00–11:00", or onto the all-day row "Moved Lunch · tomorrow".
export function movedText(
  labels: ToastLabels,
  today: Day,
  title: string,
  day: Day,
  span?: MinuteSpan,
): ToastText {
  const when = labels.relativeDay(day, today);
  return toastText('Moved', title, span ? `${when} ${spanRange(span)}` : when);
}

// "Changed Lunch · 10:00–11:30" after a resize.
export function changedText(title: string, span: MinuteSpan): ToastText {
  return toastText('Changed', title, spanRange(span));
}
