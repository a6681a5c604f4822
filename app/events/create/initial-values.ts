// What the creation form starts with: the event to duplicate when `copy` names one, else the
// sheet's arguments (a grid gesture's days and clocks, a typed title, a calendar, a reminder, a
// repeat), else a proposal for today or the given day.
//
//   initialValues(core, { new: '1', date: '2026-02-04', time: '10:00' }, clock)
//     // { startDay: '2026-02-04', startClock: '10:00', lastDay: '2026-02-04', endClock: '11:00', … }
import type { CalendarCalls, EventView } from '../../core/calendar';
import type { ClockTime, Day, LocalDateTime, TimeCalls } from '../../core/time';
import type { SheetArgs } from '../../overlays/sheets/sheet-address';
import { isReminderOffset } from './reminder-offsets.svelte';
import {
  initialRepeat,
  isFrequency,
  type RepeatCore,
  type RepeatValues,
} from './repeat-fields.svelte';

export interface FormValues {
  title: string;
  calendar: string;
  startDay: Day;
  lastDay: Day; // the last day of an all-day event, the end's day of a timed one
  allDay: boolean;
  startClock: ClockTime;
  endClock: ClockTime;
  location: string;
  description: string;
  attendees: string;
  offsets: number[];
  repeat: RepeatValues;
}

export interface InitialCore {
  readonly time: Pick<TimeCalls, 'isValidDay' | 'addDays' | 'addMinutes' | 'clockOf'> &
    RepeatCore['time'];
  readonly calendar: Pick<CalendarCalls, 'catalog' | 'eventView' | 'attendeeLines'>;
}

export interface FormClock {
  now(): LocalDateTime;
  today(): Day;
}

export interface Initial {
  values: FormValues;
  // The event being duplicated, by identity; `copyFound` says whether it was there.
  copy?: string;
  copyFound: boolean;
}

const CLOCK = /^\d{2}:\d{2}$/;
const MORNING = '09:00';
const MORNING_END = '10:00';
// The latest full hour proposed for a new event today, so it still fits the day.
const LATEST_PROPOSED_HOUR = 22;
const DEFAULT_MINUTES = 60;

// The identity `copy` names: with or without the `item:` prefix.
export function copyIdentity(copy: string): string {
  return copy.includes(':') ? copy : `item:${copy}`;
}

// A title handed over in the address is URI-encoded; text that does not decode is taken as is.
export function decodedTitle(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch (error) {
    if (error instanceof URIError) return text;
    throw error;
  }
}

function day(value: string): Day {
  return value.slice(0, 10);
}

function clock(value: string): ClockTime {
  return value.slice(11, 16);
}

export function initialValues(core: InitialCore, args: SheetArgs, clockNow: FormClock): Initial {
  const { time } = core;
  const copy = args.copy ? copyIdentity(args.copy) : undefined;
  const source = copy ? (core.calendar.eventView(copy) ?? undefined) : undefined;
  const today = clockNow.today();

  // The start day and clock.
  const startDay = source
    ? day(source.start)
    : args.date && time.isValidDay(args.date)
      ? args.date
      : today;
  let startClock: ClockTime;
  if (source) startClock = source.allDay ? MORNING : clock(source.start);
  else if (args.time && CLOCK.test(args.time)) startClock = args.time;
  else if (startDay === today) {
    const hour = Number(clockNow.now().slice(11, 13));
    startClock = time.clockOf(Math.min(hour + 1, LATEST_PROPOSED_HOUR) * 60);
  } else startClock = MORNING;

  // The end: the source's, the given clock (on the given end day, or the next day when it is not
  // after the start), or an hour after the start.
  let end: string;
  if (source) end = source.end;
  else if (args.end && CLOCK.test(args.end)) {
    const endDay =
      args.endDate && time.isValidDay(args.endDate)
        ? args.endDate
        : args.end <= startClock
          ? time.addDays(startDay, 1)
          : startDay;
    end = `${endDay}T${args.end}`;
  } else end = time.addMinutes(`${startDay}T${startClock}`, DEFAULT_MINUTES);

  const allDay = source ? source.allDay : args.allDay === '1';
  let lastDay: Day;
  if (source?.allDay) lastDay = time.addDays(day(source.end), -1);
  else if (!source && allDay)
    lastDay = args.last && time.isValidDay(args.last) ? args.last : startDay;
  else lastDay = day(end);
  const endClock = source?.allDay ? MORNING_END : clock(end);

  const reminder = Number(args.reminderOffset);
  const offsets =
    args.reminderOffset !== undefined &&
    /^-?\d+$/.test(args.reminderOffset) &&
    isReminderOffset(reminder)
      ? [reminder]
      : [];

  return {
    values: {
      title: source ? (source.title ?? '') : args.title ? decodedTitle(args.title) : '',
      calendar: calendarFor(core, source, args.calendar),
      startDay,
      lastDay,
      allDay,
      startClock,
      endClock,
      location: source ? (source.location ?? '') : (args.location ?? ''),
      description: source?.description ?? '',
      attendees: source ? attendeeText(core, source) : '',
      offsets,
      repeat: initialRepeat(time, startDay, isFrequency(args.repeat) ? args.repeat : ''),
    },
    copy,
    copyFound: source !== undefined,
  };
}

// The source's calendar when it is local, else the one asked for when local, else the default.
function calendarFor(
  core: InitialCore,
  source: EventView | undefined,
  asked: string | undefined,
): string {
  const catalog = core.calendar.catalog();
  const local = (id: string | undefined) =>
    id !== undefined &&
    catalog.calendars.some((entry) => entry.id === id && entry.source.kind === 'local');
  if (source && local(source.calendar)) return source.calendar;
  if (local(asked)) return asked!;
  return catalog.defaultId;
}

// The source's attendees one per line, as the attendee field reads them back.
function attendeeText(core: InitialCore, source: EventView): string {
  if (source.attendees.length === 0) return '';
  return core.calendar
    .attendeeLines(source.attendees)
    .filter((line): line is string => line !== null)
    .join('\n');
}
