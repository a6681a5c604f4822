// Dates, labels, typed dates and event text from the core. Every date and time
// of the page goes through these calls; none of them reads a clock.
//
//   core.time.parseEventText('drinks in 2 days at 7pm', today, today, now)
//   core.time.dayLabel('2026-02-03')                    // '3. 2.'
import type { CoreCalls } from './core-module';

export type Day = string; // YYYY-MM-DD
export type MonthKey = string; // YYYY-MM
export type ClockTime = string; // HH:MM
export type LocalDateTime = string; // YYYY-MM-DDTHH:MM:SS

export interface EventTime {
  start: string;
  end: string;
  allDay: boolean;
  source?: 'atrium' | 'ical' | 'google' | 'seed';
  calendar?: string;
  location?: string;
  description?: string;
  uid?: string;
  recurrence?: string;
  gone?: LocalDateTime;
}

export type Refusable<T> = T | { error: string };

export interface QuickAddChip {
  kind: 'day' | 'time' | 'duration' | 'deadline' | 'reminder' | 'repeat' | 'context' | 'unknown-tag' | 'person';
  start: number; // UTF-16 offsets into the whole text
  end: number;
  raw: string;
  value?: string;
  id?: string;
}

export interface QuickAdd {
  kind: 'todo' | 'note';
  title: string;
  day?: Day;
  time?: ClockTime;
  duration?: number;
  deadline?: Day;
  reminder?: { at: string } | { offset: number };
  repeat?: 'daily' | 'weekly' | 'monthly' | 'yearly';
  context?: string;
  people: string[];
  chips: QuickAddChip[];
  suggestion?: { id: string; label: string; word: string; start: number; end: number; insert: string };
}

// What quick add may look up in the vault until the vault state answers it in the core.
export interface QuickAddVault {
  tags?: Record<string, string>;
  handles?: Record<string, string>;
  persons?: { id: string; title: string; handle: string }[];
}

export interface EventTextResult {
  title: string;
  start: string;
  end: string;
  allDay: boolean;
  location: string;
  offsets: number[];
  repeat?: string;
  defaultTime: boolean;
}

// The time calls: each call's arguments and answer. Optional arguments may be left out.
export interface TimeContract {
  'time.isValidDay': { args: { text: string }; result: boolean };
  'time.isValidRange': { args: { start: string; end: string }; result: boolean };
  'time.parseLocal': { args: { text: string }; result: number | null };
  'time.formatLocal': { args: { millis: number }; result: LocalDateTime };
  'time.makeDay': { args: { year: number; month: number; day: number }; result: Day };
  'time.addDays': { args: { value: string; n: number }; result: Day };
  'time.addMinutes': { args: { value: string; n: number }; result: LocalDateTime };
  'time.daysBetween': { args: { a: string; b: string }; result: number };
  'time.weekdayOf': { args: { day: Day }; result: number };
  'time.weekStart': { args: { day: Day }; result: Day };
  'time.monthStart': { args: { day: Day }; result: Day };
  'time.addMonths': { args: { day: Day; n: number }; result: Day };
  'time.minutesOf': { args: { clock: ClockTime }; result: number };
  'time.clockOf': { args: { minutes: number }; result: ClockTime };
  'time.dayLabel': { args: { day: Day; ref?: Day }; result: string };
  'time.weekdayDayLabel': { args: { day: Day; ref?: Day }; result: string };
  'time.rangeLabel': { args: { first: Day; last: Day; ref?: Day }; result: string };
  'time.relativeLabel': { args: { day?: Day; time?: ClockTime; today: Day }; result: string };
  'time.durationLabel': { args: { minutes: number }; result: string };
  'time.relativeDay': { args: { day: Day; today: Day }; result: string };
  'time.monthLabel': { args: { day: Day; ref?: Day }; result: string };
  'time.shortDayLabel': { args: { day: Day }; result: string };
  'time.longDayLabel': { args: { day: Day }; result: string };
  'time.spanLabel': { args: { first: Day; last: Day; ref: Day }; result: string };
  'time.spanDaysLabel': { args: { first: Day; last: Day; ref: Day }; result: string };
  'time.eventWhenLabel': { args: { time: EventTime; ref: Day }; result: string };
  'time.buildEventTime': {
    args: { startDay: Day; lastDay: Day; allDay: boolean; startClock: ClockTime; endClock: ClockTime };
    result: Refusable<{ time: EventTime }>;
  };
  'time.moveEventTime': { args: { time: EventTime; day: Day; clock?: ClockTime }; result: EventTime };
  'time.setAllDay': { args: { time: EventTime; allDay: boolean }; result: Refusable<{ time: EventTime }> };
  'time.ljubljanaNow': { args: { instant: number }; result: LocalDateTime };
  'time.parseDay': { args: { text: string; today: Day; near?: Day | null }; result: Day | null };
  'time.parseMonth': { args: { text: string; ref: Day }; result: MonthKey | null };
  'time.parseClock': { args: { text: string }; result: ClockTime | null };
  'time.parseQuickAdd': { args: { text: string; today: Day; vault?: QuickAddVault | null }; result: QuickAdd };
  'time.parseEventText': {
    args: { text: string; today: Day; defaultDay: Day; reference: LocalDateTime };
    result: Refusable<EventTextResult>;
  };
}

export class TimeCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  #call<K extends keyof TimeContract>(name: K, args: TimeContract[K]['args']): TimeContract[K]['result'] {
    return this.#core.call(name, args);
  }

  isValidDay(text: string): boolean {
    return this.#call('time.isValidDay', { text });
  }
  isValidRange(start: string, end: string): boolean {
    return this.#call('time.isValidRange', { start, end });
  }
  // Wall-clock milliseconds, or NaN when unreadable.
  parseLocal(text: string): number {
    return this.#call('time.parseLocal', { text }) ?? Number.NaN;
  }
  formatLocal(millis: number): LocalDateTime {
    return this.#call('time.formatLocal', { millis });
  }
  makeDay(year: number, month: number, day: number): Day {
    return this.#call('time.makeDay', { year, month, day });
  }
  addDays(value: string, n: number): Day {
    return this.#call('time.addDays', { value, n });
  }
  addMinutes(value: string, n: number): LocalDateTime {
    return this.#call('time.addMinutes', { value, n });
  }
  daysBetween(a: string, b: string): number {
    return this.#call('time.daysBetween', { a, b });
  }
  weekdayOf(day: Day): number {
    return this.#call('time.weekdayOf', { day });
  }
  weekStart(day: Day): Day {
    return this.#call('time.weekStart', { day });
  }
  monthStart(day: Day): Day {
    return this.#call('time.monthStart', { day });
  }
  addMonths(day: Day, n: number): Day {
    return this.#call('time.addMonths', { day, n });
  }
  minutesOf(clock: ClockTime): number {
    return this.#call('time.minutesOf', { clock });
  }
  clockOf(minutes: number): ClockTime {
    return this.#call('time.clockOf', { minutes });
  }

  dayLabel(day: Day, ref?: Day): string {
    return this.#call('time.dayLabel', { day, ref });
  }
  weekdayDayLabel(day: Day, ref?: Day): string {
    return this.#call('time.weekdayDayLabel', { day, ref });
  }
  rangeLabel(first: Day, last: Day, ref?: Day): string {
    return this.#call('time.rangeLabel', { first, last, ref });
  }
  relativeLabel(day: Day | undefined, time: ClockTime | undefined, today: Day): string {
    return this.#call('time.relativeLabel', { day, time, today });
  }
  // "45 min", "2 h", "1 h 05".
  durationLabel(minutes: number): string {
    return this.#call('time.durationLabel', { minutes });
  }
  relativeDay(day: Day, today: Day): string {
    return this.#call('time.relativeDay', { day, today });
  }
  monthLabel(day: Day, ref?: Day): string {
    return this.#call('time.monthLabel', { day, ref });
  }
  shortDayLabel(day: Day): string {
    return this.#call('time.shortDayLabel', { day });
  }
  longDayLabel(day: Day): string {
    return this.#call('time.longDayLabel', { day });
  }
  spanLabel(first: Day, last: Day, ref: Day): string {
    return this.#call('time.spanLabel', { first, last, ref });
  }
  spanDaysLabel(first: Day, last: Day, ref: Day): string {
    return this.#call('time.spanDaysLabel', { first, last, ref });
  }
  eventWhenLabel(time: EventTime, ref: Day): string {
    return this.#call('time.eventWhenLabel', { time, ref });
  }

  buildEventTime(startDay: Day, lastDay: Day, allDay: boolean, startClock: ClockTime, endClock: ClockTime): Refusable<{ time: EventTime }> {
    return this.#call('time.buildEventTime', { startDay, lastDay, allDay, startClock, endClock });
  }
  moveEventTime(time: EventTime, day: Day, clock?: ClockTime): EventTime {
    return this.#call('time.moveEventTime', { time, day, clock });
  }
  setAllDay(time: EventTime, allDay: boolean): Refusable<{ time: EventTime }> {
    return this.#call('time.setAllDay', { time, allDay });
  }
  // The wall-clock reading of an instant in Europe/Ljubljana, the product's fixed zone.
  ljubljanaNow(instant: number): LocalDateTime {
    return this.#call('time.ljubljanaNow', { instant });
  }

  parseDay(text: string, today: Day, near?: Day): Day | null {
    return this.#call('time.parseDay', { text, today, near });
  }
  parseMonth(text: string, ref: Day): MonthKey | null {
    return this.#call('time.parseMonth', { text, ref });
  }
  parseClock(text: string): ClockTime | null {
    return this.#call('time.parseClock', { text });
  }
  parseQuickAdd(text: string, today: Day, vault?: QuickAddVault): QuickAdd {
    return this.#call('time.parseQuickAdd', { text, today, vault });
  }
  parseEventText(text: string, today: Day, defaultDay: Day, reference: LocalDateTime): Refusable<EventTextResult> {
    return this.#call('time.parseEventText', { text, today, defaultDay, reference });
  }
}
