// The plan's event search: the typed text, the calendar and period filters and how many results
// are shown. While the text is not blank the plan's body gives way to the results, which the
// core finds (`searchEvents`: folded, every word, visible calendars, first N of the total).
//
//   const search = new EventSearch(core.calendar, () => store.version, () => plan.period.range);
//   search.setText('cafe');
//   search.results;     // { events: [first 100], total }
//   search.showMore();  // 200
import type { CalendarCalls, CalendarEntry, DayRange, EventView } from '../../core/calendar';

export const SEARCH_PAGE = 100;

export type SearchScope = 'all' | 'period';

export class EventSearch {
  #text = $state('');
  #calendar = $state('');
  #scope = $state<SearchScope>('all');
  #shown = $state(SEARCH_PAGE);
  readonly #calendars: Pick<CalendarCalls, 'searchEvents' | 'catalog'>;
  readonly #version: () => number;
  readonly #period: () => DayRange;

  constructor(
    calendars: Pick<CalendarCalls, 'searchEvents' | 'catalog'>,
    version: () => number,
    period: () => DayRange,
  ) {
    this.#calendars = calendars;
    this.#version = version;
    this.#period = period;
  }

  get text(): string {
    return this.#text;
  }

  get active(): boolean {
    return this.#text.trim() !== '';
  }

  get scope(): SearchScope {
    return this.#scope;
  }

  get shown(): number {
    return this.#shown;
  }

  readonly #visible = $derived.by<CalendarEntry[]>(() => {
    this.#version();
    return this.#calendars.catalog().calendars.filter((entry) => entry.visible);
  });

  // The calendars the filter offers: the visible ones.
  get visibleCalendars(): readonly CalendarEntry[] {
    return this.#visible;
  }

  // The chosen calendar while it is visible; a calendar hidden since means all again.
  get calendar(): string {
    return this.#visible.some((entry) => entry.id === this.#calendar) ? this.#calendar : '';
  }

  readonly #results = $derived.by<{ events: EventView[]; total: number }>(() => {
    this.#version();
    if (!this.active) return { events: [], total: 0 };
    const range = this.#scope === 'period' ? this.#period() : undefined;
    return this.#calendars.searchEvents(
      this.#text.trim(),
      this.calendar || undefined,
      range,
      this.#shown,
    );
  });

  get results(): { events: EventView[]; total: number } {
    return this.#results;
  }

  // "12 events · All dates".
  get countLabel(): string {
    const { total } = this.#results;
    const count = `${total} ${total === 1 ? 'event' : 'events'}`;
    return this.#scope === 'all' ? `${count} · All dates` : count;
  }

  setText(text: string): void {
    this.#text = text;
    this.#shown = SEARCH_PAGE;
  }

  setCalendar(calendar: string): void {
    this.#calendar = calendar;
    this.#shown = SEARCH_PAGE;
  }

  setScope(scope: SearchScope): void {
    this.#scope = scope;
    this.#shown = SEARCH_PAGE;
  }

  // The plan moved to another view or period.
  periodChanged(): void {
    this.#shown = SEARCH_PAGE;
  }

  showMore(): void {
    this.#shown += SEARCH_PAGE;
  }

  clear(): void {
    this.setText('');
  }
}
