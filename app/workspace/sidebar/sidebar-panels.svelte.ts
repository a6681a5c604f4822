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

  // The caller runs this whenever the app store's version, the view or the anchor changes.
  refresh(view: PlanView, anchor: Day): void {
    if (!anchor) return;
    const { calendar, time } = this.#core;
    this.calendars = calendar.catalog().calendars;
    const period = calendar.period(view, anchor);
    const { first, last } = period.range;
    const label = view === 'day' ? time.longDayLabel(first) : time.rangeLabel(first, last);
    // One row per event, on its first day in the period.
    const seen: Record<string, true> = {};
    const entries = calendar.timeline(first, last).filter((entry) => {
      if (seen[entry.id]) return false;
      seen[entry.id] = true;
      return true;
    });
    this.agenda = { label, entries };
  }
}
