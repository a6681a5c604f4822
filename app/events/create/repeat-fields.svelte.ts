// The repeat part of a new event: how often, every how many, until when (a number of events or
// a last start date), on which weekdays for a weekly one, and the line that says what that gives
// (the core lays the dates out, so the line and the created series always agree).
//
//   const repeat = new RepeatFields(core, () => startDay, () => today, initialRepeat(core, day));
//   repeat.setFrequency('weekly');
//   repeat.summary;   // '12 events · last on Tue 21. 4. Dates missing from a month or …'
//   repeat.rule;      // { frequency: 'weekly', interval: 1, count: 12, weekdays: [2] }
import type { CalendarCalls, RepeatRule } from '../../core/calendar';
import type { Day, TimeCalls } from '../../core/time';

export type Frequency = RepeatRule['frequency'];
export const FREQUENCIES: readonly Frequency[] = ['daily', 'weekly', 'monthly', 'yearly'];

export interface RepeatValues {
  frequency: Frequency | '';
  interval: number;
  ends: 'count' | 'until';
  count: number;
  until: Day;
  weekdays: number[]; // 0 = Sunday
}

export interface RepeatCore {
  readonly calendar: Pick<CalendarCalls, 'seriesDates'>;
  readonly time: Pick<TimeCalls, 'addDays' | 'weekdayOf' | 'weekdayDayLabel' | 'isValidDay'>;
}

export const DEFAULT_COUNT = 12;
// A repeat that ends on a date ends twelve weeks after the start unless told otherwise.
const DEFAULT_UNTIL_DAYS = 84;
const SCHEDULE_NOTE = 'Dates missing from a month or leap year are skipped. Maximum 366 events.';
const NO_SCHEDULE = 'Choose a repeat schedule.';

// The line's first sentence and the note; a day label already ends in a full stop.
function withNote(text: string): string {
  return `${text}${text.endsWith('.') ? '' : '.'} ${SCHEDULE_NOTE}`;
}

export function isFrequency(text: string | undefined): text is Frequency {
  return FREQUENCIES.includes(text as Frequency);
}

// What a new event starts with: no repeat, or `frequency` every time, twelve events, on the
// start day's weekday.
export function initialRepeat(
  time: RepeatCore['time'],
  startDay: Day,
  frequency: Frequency | '' = '',
): RepeatValues {
  return {
    frequency,
    interval: 1,
    ends: 'count',
    count: DEFAULT_COUNT,
    until: time.addDays(startDay, DEFAULT_UNTIL_DAYS),
    weekdays: [time.weekdayOf(startDay)],
  };
}

export class RepeatFields {
  #values = $state.raw<RepeatValues>() as RepeatValues;
  readonly #core: RepeatCore;
  readonly #startDay: () => Day;
  readonly #today: () => Day;

  constructor(core: RepeatCore, startDay: () => Day, today: () => Day, values: RepeatValues) {
    this.#core = core;
    this.#startDay = startDay;
    this.#today = today;
    this.#values = values;
  }

  get values(): RepeatValues {
    return this.#values;
  }

  get frequency(): Frequency | '' {
    return this.#values.frequency;
  }

  get repeats(): boolean {
    return this.#values.frequency !== '';
  }

  get interval(): number {
    return this.#values.interval;
  }

  get ends(): 'count' | 'until' {
    return this.#values.ends;
  }

  get count(): number {
    return this.#values.count;
  }

  get until(): Day {
    return this.#values.until;
  }

  get weekdays(): readonly number[] {
    return this.#values.weekdays;
  }

  restore(values: RepeatValues): void {
    this.#values = values;
  }

  setFrequency(frequency: Frequency | ''): void {
    this.#set({ frequency });
  }

  setInterval(interval: number): void {
    this.#set({ interval });
  }

  setEnds(ends: 'count' | 'until'): void {
    this.#set({ ends });
  }

  setCount(count: number): void {
    this.#set({ count });
  }

  setUntil(until: Day): void {
    this.#set({ until });
  }

  toggleWeekday(weekday: number, on: boolean): void {
    const rest = this.#values.weekdays.filter((day) => day !== weekday);
    this.#set({ weekdays: on ? [...rest, weekday].sort((a, b) => a - b) : rest });
  }

  // The start moved from `before` to `after`: weekdays left at the old start's weekday follow it.
  startMoved(before: Day, after: Day): void {
    const { time } = this.#core;
    if (!time.isValidDay(before) || !time.isValidDay(after)) return;
    const { weekdays } = this.#values;
    if (weekdays.length === 1 && weekdays[0] === time.weekdayOf(before))
      this.#set({ weekdays: [time.weekdayOf(after)] });
  }

  // The start's weekday is the one weekday (after quick entry set a new start).
  weekdayOfStart(): void {
    const day = this.#startDay();
    if (this.#core.time.isValidDay(day)) this.#set({ weekdays: [this.#core.time.weekdayOf(day)] });
  }

  // The rule as the series operation takes it; none without a repeat.
  get rule(): RepeatRule | undefined {
    const { frequency, interval, ends, count, until, weekdays } = this.#values;
    if (frequency === '') return undefined;
    return {
      frequency,
      interval,
      ...(ends === 'count' ? { count } : { until }),
      ...(frequency === 'weekly' ? { weekdays: [...weekdays] } : {}),
    };
  }

  // "12 events · last on Tue 21. 4." or why the schedule does not work, then the note.
  get summary(): string {
    const rule = this.rule;
    if (!rule) return '';
    const start = this.#startDay();
    if (!this.#core.time.isValidDay(start)) return withNote(NO_SCHEDULE);
    const dates = this.#core.calendar.seriesDates(start, rule);
    if ('error' in dates) return withNote(dates.error);
    const last = dates[dates.length - 1];
    if (!last) return withNote(NO_SCHEDULE);
    const events = dates.length === 1 ? '1 event' : `${dates.length} events`;
    return withNote(`${events} · last on ${this.#core.time.weekdayDayLabel(last, this.#today())}`);
  }

  #set(change: Partial<RepeatValues>): void {
    this.#values = { ...this.#values, ...change };
  }
}
