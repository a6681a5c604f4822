// What the sidebar's two panels read from the open vault: the calendar catalogue, and the events
// of the plan's period for the agenda (the core's search with no words over that period, the
// first hundred and then a hundred more at a time). Refreshed when the vault state, the day or
// the period changes.
//
//   panels.refresh('week', '2026-02-04', today);
//   panels.agenda;      // { label: '2.–8. 2. 2026', events: [first 100], total }
//   panels.showMore();
import type { Core } from '../../core';
import type { EventView, PlanView, StoredCatalog } from '../../core/calendar';
import type { Day } from '../../core/time';

export const AGENDA_PAGE = 100;

export interface AgendaPeriod {
  // The period with its year: "2.–8. 2. 2026", "February 2026".
  label: string;
  events: EventView[];
  total: number;
}

export class SidebarPanels {
  catalog = $state.raw<StoredCatalog>({ version: 1, calendars: [], defaultId: '', templates: [] });
  agenda = $state.raw<AgendaPeriod | null>(null);
  readonly #core: Core;
  #shown = AGENDA_PAGE;
  #view: PlanView = 'week';
  #anchor: Day = '';

  constructor(core: Core) {
    this.#core = core;
  }

  // The caller runs this whenever the app store's version, the view or the anchor changes; a
  // new view or anchor starts again at a hundred rows.
  refresh(view: PlanView, anchor: Day): void {
    if (!anchor) return;
    if (view !== this.#view || anchor !== this.#anchor) this.#shown = AGENDA_PAGE;
    this.#view = view;
    this.#anchor = anchor;
    this.#read();
  }

  showMore(): void {
    this.#shown += AGENDA_PAGE;
    this.#read();
  }

  #read(): void {
    const { calendar } = this.#core;
    this.catalog = calendar.catalog();
    const { title, range } = calendar.period(this.#view, this.#anchor);
    const found = calendar.searchEvents('', undefined, range, this.#shown);
    this.agenda = { label: title, events: found.events, total: found.total };
  }
}
