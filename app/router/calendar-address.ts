// Canonical calendar addresses: one address per period, so a week is always named by its Monday
// and a month by its year and month. Every date rule is the core's; this module only decides
// which address a location should have become.
//
//   const rules = new CalendarAddresses(calendarDatesOf(core));
//   rules.canonical('week', '2026-01-07')   // '#/calendar/week/2026-01-05'
//   rules.canonical('month', '2026-03-14')  // '#/calendar/month/2026-03'
import type { Core } from '../core';
import type { PlanView } from '../core/calendar';
import type { Day } from '../core/time';
import { pageRoute, redirectRoute, type Route } from './location';

// The core's answers the calendar rules need.
export interface CalendarDates {
  isValidDay(text: string): boolean;
  weekStart(day: Day): Day;
  route(view: PlanView, day: Day): string;
}

export function calendarDatesOf(core: Pick<Core, 'time' | 'calendar'>): CalendarDates {
  return {
    isValidDay: (text) => core.time.isValidDay(text),
    weekStart: (day) => core.time.weekStart(day),
    route: (view, day) => core.calendar.route(view, day),
  };
}

export const PLAN_VIEWS: readonly PlanView[] = ['day', 'week', 'month'];

export function isPlanView(value: unknown): value is PlanView {
  return typeof value === 'string' && (PLAN_VIEWS as readonly string[]).includes(value);
}

// What decides the view when the location names none.
export interface ViewChoice {
  readonly phone: boolean;
  readonly preferredView: PlanView | undefined;
}

export function defaultView({ phone, preferredView }: ViewChoice): PlanView {
  return preferredView ?? (phone ? 'day' : 'week');
}

export class CalendarAddresses {
  readonly #dates: CalendarDates;

  constructor(dates: CalendarDates) {
    this.#dates = dates;
  }

  // The one address of the period of `view` that holds `day`.
  canonical(view: PlanView, day: Day): string {
    return this.#dates.route(view, view === 'week' ? this.#dates.weekStart(day) : day);
  }

  // The day a date piece names: a valid day itself, a valid month (`YYYY-MM`) its first day.
  // A month is valid exactly when its first day is a valid day.
  anchorOf(date: string | undefined): Day | undefined {
    if (date === undefined) return undefined;
    if (this.#dates.isValidDay(date)) return date;
    const first = `${date}-01`;
    return this.#dates.isValidDay(first) ? first : undefined;
  }

  // The route of `#/calendar/<view>/<date>/<rest…>`; a redirect keeps `suffix` (the raw query),
  // so an open sheet survives the redirect. An invalid view or date never fails: it redirects.
  route(
    pieces: readonly (string | undefined)[],
    suffix: string,
    today: Day,
    choice: ViewChoice,
  ): Route {
    const [view, date, further] = pieces;
    if (!isPlanView(view)) {
      return redirectRoute(this.canonical(defaultView(choice), today) + suffix);
    }
    const anchor = this.anchorOf(date);
    if (anchor === undefined) return redirectRoute(this.canonical(view, today) + suffix);
    const canonical = this.canonical(view, anchor);
    if (further !== undefined || `#/calendar/${view}/${date}` !== canonical) {
      return redirectRoute(canonical + suffix);
    }
    return pageRoute('plan', { view, date: date as string });
  }
}
