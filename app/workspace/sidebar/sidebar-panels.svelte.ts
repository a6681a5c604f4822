// What the sidebar's two panels read from the open vault: the calendars in the catalogue's
// order, and the events of a plan period (this week until the plan view tells it another).
// Refreshed only when the vault state, the day or the period changes.
import type { Core } from '../../core';
import type { CalendarEntry, DayEntry, PlanView } from '../../core/calendar';
import type { Day } from '../../core/time';

export interface AgendaPeriod {
  label: string;
  entries: DayEntry[];
}

export class SidebarPanels {
  calendars = $state.raw<readonly CalendarEntry[]>([]);
  agenda = $state.raw<AgendaPeriod | null>(null);
  readonly #core: Core;

  constructor(core: Core) {
    this.#core = core;
  }

  // `version` is the app store's: the caller ties this to it so a change re-reads.
  refresh(view: PlanView, anchor: Day, _version: number): void {
    if (!anchor) return;
    const { calendar, time } = this.#core;
    this.calendars = calendar.catalog().calendars;
    const period = calendar.period(view, anchor);
    const { from, to } = period.range;
    const label = view === 'day' ? time.longDayLabel(from) : time.rangeLabel(from, to);
    // One row per event, on its first day in the period.
    const seen = new Set<string>();
    const entries = calendar.timeline(from, to).filter((entry) => {
      if (seen.has(entry.id)) return false;
      seen.add(entry.id);
      return true;
    });
    this.agenda = { label, entries };
  }
}
