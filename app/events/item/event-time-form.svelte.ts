// The time part of a local event's sheet: its days, clocks and all-day flag as the fields show
// them, and each change as the fields to save. A new start day or start clock moves the event
// and keeps its length; a new end day or end clock rebuilds the time from the shown values; the
// all-day box converts. Every time value comes from the core's event-time builders.
//
//   const form = new EventTimeForm({ time: core.time, event: () => view, save });
//   form.startClock;                  // '10:00'
//   await form.setStartClock('11:00');   // moves 10:00–11:00 to 11:00–12:00
//   form.error;                       // the last failure, until the next change succeeds
import type { EventView } from '../../core/calendar';
import type { ClockTime, Day, EventTime, Refusable, TimeCalls } from '../../core/time';

export const CHOOSE_VALID_END = 'Choose a valid end.';
// The clocks an all-day event is built with; the builder ignores them for all-day times.
const ALL_DAY_START = '09:00';
const ALL_DAY_END = '10:00';

export interface EventTimeFormDeps {
  readonly time: Pick<
    TimeCalls,
    'addDays' | 'moveEventTime' | 'buildEventTime' | 'setAllDay' | 'parseClock'
  >;
  event(): EventView;
  // Saves the changed fields; answers the failure's message, or undefined once saved.
  save(fields: Record<string, unknown>): Promise<string | undefined>;
}

export class EventTimeForm {
  error = $state.raw('');
  readonly #deps: EventTimeFormDeps;

  constructor(deps: EventTimeFormDeps) {
    this.#deps = deps;
  }

  get allDay(): boolean {
    return this.#deps.event().allDay;
  }

  get startDay(): Day {
    return this.#deps.event().start.slice(0, 10);
  }

  get startClock(): ClockTime {
    return this.allDay ? '' : this.#deps.event().start.slice(11, 16);
  }

  // The end's day for a timed event; for an all-day one the last day it covers.
  get endDay(): Day {
    const end = this.#deps.event().end.slice(0, 10);
    return this.allDay ? this.#deps.time.addDays(end, -1) : end;
  }

  get endClock(): ClockTime {
    return this.allDay ? '' : this.#deps.event().end.slice(11, 16);
  }

  #time(): EventTime {
    const { start, end, allDay } = this.#deps.event();
    return { start, end, allDay };
  }

  pickStartDay(day: Day): Promise<boolean> {
    return this.#saveTime(this.#deps.time.moveEventTime(this.#time(), day));
  }

  pickEndDay(day: Day): Promise<boolean> {
    return this.#saveBuilt(this.#rebuild(day, this.endClock));
  }

  setAllDay(allDay: boolean): Promise<boolean> {
    return this.#saveBuilt(this.#deps.time.setAllDay(this.#time(), allDay));
  }

  // Typed clocks: an unreadable one changes nothing (the field shows the stored clock again).
  setStartClock(text: string): Promise<boolean> {
    const clock = this.#deps.time.parseClock(text);
    if (clock === null) return Promise.resolve(false);
    if (clock === this.startClock) return Promise.resolve(true);
    return this.#saveTime(this.#deps.time.moveEventTime(this.#time(), this.startDay, clock));
  }

  setEndClock(text: string): Promise<boolean> {
    const clock = this.#deps.time.parseClock(text);
    if (clock === null) return Promise.resolve(false);
    if (clock === this.endClock) return Promise.resolve(true);
    return this.#saveBuilt(this.#rebuild(this.endDay, clock));
  }

  // A text field (location, description) or the calendar, saved when it differs.
  setField(name: 'location' | 'description' | 'calendar', value: string): Promise<boolean> {
    const now = this.#deps.event()[name] ?? '';
    if (value === now) return Promise.resolve(true);
    return this.#save({ [name]: value });
  }

  #rebuild(endDay: Day, endClock: ClockTime): Refusable<{ time: EventTime }> {
    const allDay = this.allDay;
    return this.#deps.time.buildEventTime(
      this.startDay,
      endDay,
      allDay,
      allDay ? ALL_DAY_START : this.startClock,
      allDay ? ALL_DAY_END : endClock,
    );
  }

  #saveBuilt(built: Refusable<{ time: EventTime }>): Promise<boolean> {
    if ('error' in built) {
      this.error = built.error || CHOOSE_VALID_END;
      return Promise.resolve(false);
    }
    return this.#saveTime(built.time);
  }

  #saveTime(time: EventTime): Promise<boolean> {
    if (sameTime(time, this.#time())) return Promise.resolve(true);
    return this.#save({ start: time.start, end: time.end, allDay: time.allDay });
  }

  async #save(fields: Record<string, unknown>): Promise<boolean> {
    const failure = await this.#deps.save(fields);
    this.error = failure ?? '';
    return failure === undefined;
  }
}

// Stored times carry seconds and the builders answer without them: compare to the minute (to
// the day for all-day times).
function sameTime(a: EventTime, b: EventTime): boolean {
  const cut = a.allDay ? 10 : 16;
  return (
    a.allDay === b.allDay &&
    a.start.slice(0, cut) === b.start.slice(0, cut) &&
    a.end.slice(0, cut) === b.end.slice(0, cut)
  );
}
