// Dates, labels, typed dates, event text and text folding from the core. Every date and time
// of the page goes through these calls; none of them reads a clock.
//
//   core.time.parseEventText('drinks in 2 days at 7pm', today, today, now)
//   core.time.normalizeText('Čez Đurđevac') === 'cez durdevac'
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

export class TimeCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  #call<T>(name: string, args: object): T {
    return this.#core.call<T>(name, args);
  }

  isValidDay(text: string): boolean {
    return this.#call('isValidDay', { text });
  }
  isValidRange(start: string, end: string): boolean {
    return this.#call('isValidRange', { start, end });
  }
  // Wall-clock milliseconds, or NaN when unreadable.
  parseLocal(text: string): number {
    return this.#call<number | null>('parseLocal', { text }) ?? Number.NaN;
  }
  formatLocal(millis: number): LocalDateTime {
    return this.#call('formatLocal', { millis });
  }
  makeDay(year: number, month: number, day: number): Day {
    return this.#call('makeDay', { year, month, day });
  }
  addDays(value: string, n: number): Day {
    return this.#call('addDays', { value, n });
  }
  addMinutes(value: string, n: number): LocalDateTime {
    return this.#call('addMinutes', { value, n });
  }
  daysBetween(a: string, b: string): number {
    return this.#call('daysBetween', { a, b });
  }
  weekdayOf(day: Day): number {
    return this.#call('weekdayOf', { day });
  }
  weekStart(day: Day): Day {
    return this.#call('weekStart', { day });
  }
  monthStart(day: Day): Day {
    return this.#call('monthStart', { day });
  }
  addMonths(day: Day, n: number): Day {
    return this.#call('addMonths', { day, n });
  }
  minutesOf(clock: ClockTime): number {
    return this.#call('minutesOf', { clock });
  }
  clockOf(minutes: number): ClockTime {
    return this.#call('clockOf', { minutes });
  }

  dayLabel(day: Day, ref?: Day): string {
    return this.#call('dayLabel', { day, ref });
  }
  weekdayDayLabel(day: Day, ref?: Day): string {
    return this.#call('weekdayDayLabel', { day, ref });
  }
  rangeLabel(first: Day, last: Day, ref?: Day): string {
    return this.#call('rangeLabel', { first, last, ref });
  }
  relativeLabel(day: Day | undefined, time: ClockTime | undefined, today: Day): string {
    return this.#call('relativeLabel', { day, time, today });
  }
  relativeDay(day: Day, today: Day): string {
    return this.#call('relativeDay', { day, today });
  }
  monthLabel(day: Day, ref?: Day): string {
    return this.#call('monthLabel', { day, ref });
  }
  shortDayLabel(day: Day): string {
    return this.#call('shortDayLabel', { day });
  }
  longDayLabel(day: Day): string {
    return this.#call('longDayLabel', { day });
  }
  spanLabel(first: Day, last: Day, ref: Day): string {
    return this.#call('spanLabel', { first, last, ref });
  }
  spanDaysLabel(first: Day, last: Day, ref: Day): string {
    return this.#call('spanDaysLabel', { first, last, ref });
  }
  eventWhenLabel(time: EventTime, ref: Day): string {
    return this.#call('eventWhenLabel', { time, ref });
  }

  buildEventTime(startDay: Day, lastDay: Day, allDay: boolean, startClock: ClockTime, endClock: ClockTime): Refusable<{ time: EventTime }> {
    return this.#call('buildEventTime', { startDay, lastDay, allDay, startClock, endClock });
  }
  moveEventTime(time: EventTime, day: Day, clock?: ClockTime): EventTime {
    return this.#call('moveEventTime', { time, day, clock });
  }
  setAllDay(time: EventTime, allDay: boolean): Refusable<{ time: EventTime }> {
    return this.#call('setAllDay', { time, allDay });
  }
  // The core's own Europe/Ljubljana reading of an instant (the page's clock uses Intl).
  ljubljanaNow(instant: number): LocalDateTime {
    return this.#call('ljubljanaNow', { instant });
  }

  parseDay(text: string, today: Day, near?: Day): Day | null {
    return this.#call('parseDay', { text, today, near });
  }
  parseMonth(text: string, ref: Day): MonthKey | null {
    return this.#call('parseMonth', { text, ref });
  }
  parseClock(text: string): ClockTime | null {
    return this.#call('parseClock', { text });
  }
  parseQuickAdd(text: string, today: Day, vault?: QuickAddVault): QuickAdd {
    return this.#call('parseQuickAdd', { text, today, vault });
  }
  parseEventText(text: string, today: Day, defaultDay: Day, reference: LocalDateTime): Refusable<EventTextResult> {
    return this.#call('parseEventText', { text, today, defaultDay, reference });
  }

  normalizeText(text: string): string {
    return this.#call('normalizeText', { text });
  }
  slugify(text: string, max = 60): string {
    return this.#call('slugify', { text, max });
  }
  compareTitles(a: string, b: string): number {
    return this.#call('compareTitles', { a, b });
  }
}
