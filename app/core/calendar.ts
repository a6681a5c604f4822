// Calendar queries from the core: day entries, lanes, month cells, event search, plan periods,
// series days, free windows and the iCalendar review. None of them reads a clock: `today` and
// the random bytes for review rows come from the caller.
//
//   const entries = core.calendar.dayEntries({ records, catalog }, '2026-02-03');
//   const blocks = core.calendar.layoutLanes(entries.filter((e) => !e.allDay));
//   core.calendar.seriesDates('2026-01-31', { frequency: 'monthly', interval: 1, count: 3 });
//
// `session` answers the same queries from the open vault session's current state, cached per
// state in the core: `core.calendar.session.timeline('2026-02-02', '2026-02-08')`.
import type { CoreCalls } from './core-module';
import type { ClockTime, Day, LocalDateTime, MonthKey, Refusable } from './time';

export type PlanView = 'day' | 'week' | 'month';

// The vault data a query reads: the event records in vault order and the stored catalogue
// (the settings record's `plumeCalendar`; absent for the default one).
export interface CalendarData {
  records: object[];
  catalog?: object;
}

export interface CalendarEntry {
  id: string;
  name: string;
  color: string;
  visible: boolean;
  source: { kind: 'local' | 'imported' };
}

export interface CalendarCatalog {
  calendars: CalendarEntry[];
  defaultId: string;
}

export interface DayEntry {
  kind: 'event';
  id: string;
  date: Day;
  title: string;
  allDay: boolean;
  start?: ClockTime;
  end?: ClockTime; // '24:00' when the event goes on past the day
  color: string;
  icon: 'calendar';
}

export interface LayoutBlock {
  item: DayEntry;
  top: number; // start minute
  height: number; // minutes
  lane: number;
  lanes: number;
}

export interface MonthCell {
  date: Day;
  inMonth: boolean;
  items: DayEntry[];
  more: number;
}

export interface EventView {
  id: string;
  type: 'event';
  title?: string;
  start: string;
  end: string;
  allDay: boolean;
  calendar: string;
  attendees: string[];
  source?: string;
  uid?: string;
  location?: string;
  description?: string;
  context?: string;
  [key: string]: unknown;
}

export interface DayRange {
  first: Day;
  last: Day;
}

export interface PlanPeriod {
  title: string;
  route: string;
  days: Day[];
  range: DayRange;
  previous: Day;
  next: Day;
  current?: boolean; // given when `today` is
}

export interface RepeatRule {
  frequency: 'daily' | 'weekly' | 'monthly' | 'yearly';
  interval: number;
  count?: number;
  until?: Day;
  weekdays?: number[]; // 0 = Sunday
}

export interface FreeWindow {
  from: ClockTime;
  until: ClockTime;
}

export interface ReviewRow {
  id: string;
  title: string;
  body: string;
  fields: { start: Day | LocalDateTime | ''; end: Day | LocalDateTime | ''; allDay: boolean; location: string };
  key: string;
  parent: string;
  duplicate: boolean;
  problem: string;
  selected: boolean;
}

export interface EventTemplate {
  id: string;
  name: string;
  title: string;
  calendar: string;
  allDay: boolean;
  time: ClockTime;
  duration: number; // minutes
  location: string;
  description: string;
  offsets: number[]; // reminder offsets, minutes before the start
}

// The effective catalogue as stored: every calendar (implicit ones last) and the templates.
export interface StoredCatalog {
  version: 1;
  calendars: (CalendarEntry & { source: { kind: 'local' | 'imported'; provider?: 'google' } })[];
  defaultId: string;
  templates: EventTemplate[];
}

export interface AttendeeEntry {
  name: string;
  email?: string;
  id?: string; // a person already chosen
}

export class CalendarSessionCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  #call<T>(name: string, args: object): T {
    return this.#core.call<T>(name, args);
  }

  catalog(): StoredCatalog {
    return this.#call('calendar.session.catalog', {});
  }

  eventViews(): EventView[] {
    return this.#call('calendar.session.eventViews', {});
  }

  eventView(id: string): EventView | null {
    return this.#call('calendar.session.eventView', { id });
  }

  timeline(from: Day, to: Day): DayEntry[] {
    return this.#call('calendar.session.timeline', { from, to });
  }

  dayEntries(day: Day): DayEntry[] {
    return this.#call('calendar.session.dayEntries', { day });
  }

  monthCells(month: MonthKey, limit: number): MonthCell[] {
    return this.#call('calendar.session.monthCells', { month, limit });
  }

  daysWithEntries(from: Day, to: Day): Day[] {
    return this.#call('calendar.session.daysWithEntries', { from, to });
  }

  // The first `limit` matches (all without one) and how many match in all.
  searchEvents(query: string, calendar?: string, range?: DayRange, limit?: number): { events: EventView[]; total: number } {
    return this.#call('calendar.session.searchEvents', {
      query,
      calendar: calendar ?? null,
      range: range ?? null,
      limit: limit ?? null,
    });
  }

  freeWindows(
    calendars: string[],
    day: Day,
    from: ClockTime,
    until: ClockTime,
    minimum: number,
  ): Refusable<FreeWindow[]> {
    return this.#call('calendar.session.freeWindows', { calendars, day, from, until, minimum });
  }

  // The attendee text of the event sheet; `current` are the event's attendees now.
  parseAttendees(text: string, current: string[]): Refusable<{ entries: AttendeeEntry[] }> {
    return this.#call('calendar.session.parseAttendees', { text, current });
  }

  // Display lines of people as attendees (null for an identity that names no record).
  attendeeLines(ids: string[]): (string | null)[] {
    return this.#call('calendar.session.attendeeLines', { ids });
  }

  // The review rows and the vault fingerprint `migration.import` expects back.
  icsReview(text: string, random: Uint8Array): Refusable<{ rows: ReviewRow[]; fingerprint: string }> {
    const hex = Array.from(random, (b) => b.toString(16).padStart(2, '0')).join('');
    return this.#call('calendar.session.icsReview', { text, random: hex });
  }
}

export class CalendarCalls {
  readonly #core: CoreCalls;
  readonly session: CalendarSessionCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
    this.session = new CalendarSessionCalls(core);
  }

  #call<T>(name: string, args: object): T {
    return this.#core.call<T>(name, args);
  }

  catalog(data: CalendarData): CalendarCatalog {
    return this.#call('calendar.catalog', data);
  }

  eventViews(data: CalendarData): EventView[] {
    return this.#call('calendar.eventViews', data);
  }

  timeline(data: CalendarData, from: Day, to: Day): DayEntry[] {
    return this.#call('calendar.timeline', { ...data, from, to });
  }

  dayEntries(data: CalendarData, day: Day): DayEntry[] {
    return this.#call('calendar.dayEntries', { ...data, day });
  }

  layoutLanes(entries: DayEntry[]): LayoutBlock[] {
    return this.#call('calendar.layoutLanes', { entries });
  }

  monthCells(data: CalendarData, month: MonthKey, limit: number): MonthCell[] {
    return this.#call('calendar.monthCells', { ...data, month, limit });
  }

  daysWithEntries(data: CalendarData, from: Day, to: Day): Day[] {
    return this.#call('calendar.daysWithEntries', { ...data, from, to });
  }

  searchEvents(data: CalendarData, query: string, calendar?: string, range?: DayRange): EventView[] {
    return this.#call('calendar.searchEvents', { ...data, query, calendar: calendar ?? null, range: range ?? null });
  }

  anchor(view: PlanView, date: string | undefined, today: Day): Day {
    return this.#call('calendar.anchor', { view, date: date ?? null, today });
  }

  period(view: PlanView, anchor: Day, today?: Day): PlanPeriod {
    return this.#call('calendar.period', { view, anchor, today: today ?? null });
  }

  route(view: PlanView, day: Day): string {
    return this.#call('calendar.route', { view, day });
  }

  step(view: PlanView, anchor: Day, n: number): Day {
    return this.#call('calendar.step', { view, anchor, n });
  }

  seriesDates(first: Day, rule: RepeatRule): Refusable<Day[]> {
    return this.#call('calendar.seriesDates', { first, rule });
  }

  freeWindows(
    data: CalendarData,
    calendars: string[],
    day: Day,
    from: ClockTime,
    until: ClockTime,
    minimum: number,
  ): Refusable<FreeWindow[]> {
    return this.#call('calendar.freeWindows', { ...data, calendars, day, from, until, minimum });
  }

  // `random`: 16 random bytes per event (8000 cover the 500-event limit).
  icsReview(text: string, records: object[], random: Uint8Array): Refusable<{ rows: ReviewRow[] }> {
    const hex = Array.from(random, (b) => b.toString(16).padStart(2, '0')).join('');
    return this.#call('calendar.icsReview', { text, records, random: hex });
  }
}
