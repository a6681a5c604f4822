// Calendar calls of the core. Queries read the open vault session's current state and are
// cached per state in the core (day entries, month cells, event search, free windows, attendees,
// the iCalendar review); the rest are functions of values (lanes, plan periods, series days).
// None of them reads a clock: `today` and the random bytes for review rows come from the caller.
//
//   const entries = core.calendar.dayEntries('2026-02-03');
//   const blocks = core.calendar.layoutLanes(entries.filter((e) => !e.allDay));
//   core.calendar.seriesDates('2026-01-31', { frequency: 'monthly', interval: 1, count: 3 });
import type { CoreCalls } from './core-module';
import type { ClockTime, Day, LocalDateTime, MonthKey, QuickAdd, Refusable } from './time';

export type PlanView = 'day' | 'week' | 'month';

export interface CalendarEntry {
  id: string;
  name: string;
  color: string;
  visible: boolean;
  source: { kind: 'local' | 'imported' };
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

// How far a series edit reaches from an open occurrence.
export type SeriesScope = 'one' | 'future' | 'all';

// An occurrence's place in its series and what an edit with a scope would reach: the members
// of that scope, how many of them are edited exceptions, and how many start before `today`.
export interface SeriesScopeInfo {
  frequency: RepeatRule['frequency'];
  index: number; // 0 for the first occurrence
  exception: boolean;
  affected: number;
  exceptions: number;
  past: number;
}

export interface AttendeeEntry {
  name: string;
  email?: string;
  id?: string; // a person already chosen
}

export interface CalendarContract {
  'calendar.catalog': { args: Record<string, never>; result: StoredCatalog };
  'calendar.eventViews': { args: Record<string, never>; result: EventView[] };
  'calendar.eventView': { args: { id: string }; result: EventView | null };
  'calendar.timeline': { args: { from: Day; to: Day }; result: DayEntry[] };
  'calendar.dayEntries': { args: { day: Day }; result: DayEntry[] };
  'calendar.monthCells': { args: { month: MonthKey; limit: number }; result: MonthCell[] };
  'calendar.daysWithEntries': { args: { from: Day; to: Day }; result: Day[] };
  'calendar.searchEvents': {
    args: { query: string; calendar?: string | null; range?: DayRange | null; limit?: number | null };
    result: { events: EventView[]; total: number };
  };
  'calendar.prepareSearch': { args: Record<string, never>; result: null };
  'calendar.freeWindows': {
    args: { calendars: string[]; day: Day; from: ClockTime; until: ClockTime; minimum: number };
    result: Refusable<FreeWindow[]>;
  };
  'calendar.parseAttendees': { args: { text: string; current?: string[] }; result: Refusable<{ entries: AttendeeEntry[] }> };
  'calendar.attendeeLines': { args: { ids: string[] }; result: (string | null)[] };
  'calendar.icsReview': {
    args: { text: string; random: string };
    result: Refusable<{ rows: ReviewRow[]; fingerprint: string }>;
  };
  'calendar.quickAdd': { args: { text: string; today: Day }; result: QuickAdd };
  'calendar.readOnlySources': { args: { ids: string[] }; result: Record<string, string> };
  'calendar.layoutLanes': { args: { entries: DayEntry[] }; result: LayoutBlock[] };
  'calendar.anchor': { args: { view: PlanView; date: string | null; today: Day }; result: Day };
  'calendar.period': { args: { view: PlanView; anchor: Day; today?: Day | null }; result: PlanPeriod };
  'calendar.route': { args: { view: PlanView; day: Day }; result: string };
  'calendar.step': { args: { view: PlanView; anchor: Day; n: number }; result: Day };
  // The core reads any rule and refuses what it cannot repeat (an unknown frequency among them).
  // Null for an event that is not a series member; the core refuses a scope it does not know.
  'calendar.seriesScope': {
    args: { id: string; scope: string; today: Day };
    result: Refusable<SeriesScopeInfo> | null;
  };
  'calendar.seriesDates': {
    args: { first: Day; rule: Omit<RepeatRule, 'frequency'> & { frequency: string } };
    result: Refusable<Day[]>;
  };
}

export class CalendarCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  catalog(): StoredCatalog {
    return this.#core.call('calendar.catalog', {});
  }

  eventViews(): EventView[] {
    return this.#core.call('calendar.eventViews', {});
  }

  eventView(id: string): EventView | null {
    return this.#core.call('calendar.eventView', { id });
  }

  timeline(from: Day, to: Day): DayEntry[] {
    return this.#core.call('calendar.timeline', { from, to });
  }

  dayEntries(day: Day): DayEntry[] {
    return this.#core.call('calendar.dayEntries', { day });
  }

  monthCells(month: MonthKey, limit: number): MonthCell[] {
    return this.#core.call('calendar.monthCells', { month, limit });
  }

  daysWithEntries(from: Day, to: Day): Day[] {
    return this.#core.call('calendar.daysWithEntries', { from, to });
  }

  // The first `limit` matches (all without one) and how many match in all.
  searchEvents(query: string, calendar?: string, range?: DayRange, limit?: number): { events: EventView[]; total: number } {
    return this.#core.call('calendar.searchEvents', {
      query,
      calendar: calendar ?? null,
      range: range ?? null,
      limit: limit ?? null,
    });
  }

  // Builds the search texts of the current state ahead of the first search.
  prepareSearch(): void {
    this.#core.call('calendar.prepareSearch', {});
  }

  freeWindows(calendars: string[], day: Day, from: ClockTime, until: ClockTime, minimum: number): Refusable<FreeWindow[]> {
    return this.#core.call('calendar.freeWindows', { calendars, day, from, until, minimum });
  }

  // The attendee text of the event sheet; `current` are the event's attendees now.
  parseAttendees(text: string, current: string[]): Refusable<{ entries: AttendeeEntry[] }> {
    return this.#core.call('calendar.parseAttendees', { text, current });
  }

  // Display lines of people as attendees (null for an identity that names no record).
  attendeeLines(ids: string[]): (string | null)[] {
    return this.#core.call('calendar.attendeeLines', { ids });
  }

  // The review rows and the vault fingerprint `migration.import` expects back; `random`: 16
  // random bytes per event (8000 cover the 500-event limit).
  icsReview(text: string, random: Uint8Array): Refusable<{ rows: ReviewRow[]; fingerprint: string }> {
    const hex = Array.from(random, (b) => b.toString(16).padStart(2, '0')).join('');
    return this.#core.call('calendar.icsReview', { text, random: hex });
  }

  // Typed text read against the open vault's tags, handles and people.
  quickAdd(text: string, today: Day): QuickAdd {
    return this.#core.call('calendar.quickAdd', { text, today });
  }

  // The events among `ids` that only their source may change, with that source ('' for none).
  readOnlySources(ids: string[]): Record<string, string> {
    return this.#core.call('calendar.readOnlySources', { ids });
  }

  layoutLanes(entries: DayEntry[]): LayoutBlock[] {
    return this.#core.call('calendar.layoutLanes', { entries });
  }

  anchor(view: PlanView, date: string | undefined, today: Day): Day {
    return this.#core.call('calendar.anchor', { view, date: date ?? null, today });
  }

  period(view: PlanView, anchor: Day, today?: Day): PlanPeriod {
    return this.#core.call('calendar.period', { view, anchor, today: today ?? null });
  }

  route(view: PlanView, day: Day): string {
    return this.#core.call('calendar.route', { view, day });
  }

  step(view: PlanView, anchor: Day, n: number): Day {
    return this.#core.call('calendar.step', { view, anchor, n });
  }

  // The occurrence's series facts and the reach of `scope`; null when `id` is not in a series.
  seriesScope(id: string, scope: SeriesScope, today: Day): Refusable<SeriesScopeInfo> | null {
    return this.#core.call('calendar.seriesScope', { id, scope, today });
  }

  seriesDates(first: Day, rule: RepeatRule): Refusable<Day[]> {
    return this.#core.call('calendar.seriesDates', { first, rule });
  }
}
