// The plan page's state: which view and day the address names, the period the core derives from
// them, and where the toolbar's "Previous", "Next" and "Today" lead. Every date rule is the
// core's; this class only holds what the router, the clock and the viewport hand it.
//
//   const plan = new PlanState(core, (route) => router.go(route), {
//     params: { view: 'week', date: '2026-02-09' }, today: '2026-02-11', phone: false,
//   });
//   plan.period.title      // '9.–15. 2. 2026'
//   plan.todayDisabled     // true: the week holds today
//   plan.next();           // goes to '#/calendar/week/2026-02-16'
import type { CalendarCalls, PlanPeriod, PlanView } from '../core/calendar';
import type { Day } from '../core/time';

// The core's answers the page needs.
export interface PlanCore {
  readonly calendar: Pick<CalendarCalls, 'anchor' | 'period' | 'route' | 'step'>;
}

// The plan page's route parameters as the router gives them (`#/calendar/<view>/<date>`).
export interface PlanParams {
  readonly view?: string;
  readonly date?: string;
}

export interface PlanInputs {
  readonly params: PlanParams;
  readonly today: Day;
  readonly phone: boolean;
}

// An address names `day` or `month` explicitly; anything else is the week.
export function routedViewOf(param: string | undefined): PlanView {
  return param === 'day' || param === 'month' ? param : 'week';
}

// A phone has no room for seven columns, so it shows a week's anchor day instead.
export function shownViewOf(routed: PlanView, phone: boolean): PlanView {
  return phone && routed === 'week' ? 'day' : routed;
}

export class PlanState {
  readonly #core: PlanCore;
  readonly #go: (route: string) => void;
  #params = $state.raw<PlanParams>({});
  #today = $state.raw<Day>('');
  #phone = $state.raw(false);

  constructor(core: PlanCore, go: (route: string) => void, inputs: PlanInputs) {
    this.#core = core;
    this.#go = go;
    this.#params = inputs.params;
    this.#today = inputs.today;
    this.#phone = inputs.phone;
  }

  // The router showed the page at another address.
  routed(params: PlanParams): void {
    this.#params = params;
  }

  // The application clock moved on to another day.
  dayChanged(today: Day): void {
    this.#today = today;
  }

  // The window crossed the narrow-screen width.
  viewportChanged(phone: boolean): void {
    this.#phone = phone;
  }

  get today(): Day {
    return this.#today;
  }

  get phone(): boolean {
    return this.#phone;
  }

  readonly #routedView = $derived(routedViewOf(this.#params.view));
  readonly #view = $derived(shownViewOf(this.#routedView, this.#phone));
  readonly #anchor = $derived.by(() =>
    this.#core.calendar.anchor(this.#routedView, this.#params.date, this.#today),
  );
  readonly #period = $derived.by(() =>
    this.#core.calendar.period(this.#view, this.#anchor, this.#today),
  );

  // The view drawn: the address's, except that a phone draws a week as its day.
  get view(): PlanView {
    return this.#view;
  }

  get anchor(): Day {
    return this.#anchor;
  }

  get period(): PlanPeriod {
    return this.#period;
  }

  get title(): string {
    return this.#period.title;
  }

  get days(): readonly Day[] {
    return this.#period.days;
  }

  // The clock's day is one of the grid's columns (the now line and its scroll depend on it).
  get showsToday(): boolean {
    return this.#view !== 'month' && this.#period.days.includes(this.#today);
  }

  get todayDisabled(): boolean {
    return this.#period.current === true;
  }

  // On a phone a week address is replaced by the day address of the same anchor, so the
  // address always says what is drawn.
  get phoneReplacement(): string | undefined {
    if (this.#view === this.#routedView) return undefined;
    return this.#core.calendar.route(this.#view, this.#anchor);
  }

  // The view to remember as the user's choice: never the week a phone turned into a day.
  get viewToRemember(): PlanView | undefined {
    return this.phoneReplacement === undefined ? this.#view : undefined;
  }

  get previousRoute(): string {
    return this.#core.calendar.route(this.#view, this.#stepped(-1));
  }

  get nextRoute(): string {
    return this.#core.calendar.route(this.#view, this.#stepped(1));
  }

  get todayRoute(): string {
    return this.#core.calendar.route(this.#view, this.#today);
  }

  // Another view keeps the day in view, so switching from a week to its month stays put.
  viewRoute(view: PlanView): string {
    return this.#core.calendar.route(view, this.#anchor);
  }

  #stepped(n: number): Day {
    return this.#core.calendar.step(this.#view, this.#anchor, n);
  }

  previous(): void {
    this.#go(this.previousRoute);
  }

  next(): void {
    this.#go(this.nextRoute);
  }

  goToday(): void {
    if (!this.todayDisabled) this.#go(this.todayRoute);
  }

  chooseView(view: PlanView): void {
    if (view !== this.#view) this.#go(this.viewRoute(view));
  }
}
