// The navigator: the current location and its route, the window's history with the index of
// each entry the router wrote, and whether Back and Forward can go anywhere.
//
//   const router = new Router({ window: browserRouterWindow(), dates: calendarDatesOf(core),
//     today: () => clock.today, phone: () => store.phone, preferredView: () => prefs.get('calendar.view') });
//   const stop = router.start();
//   router.settle();                                   // empty → inbox → calendar → this week
//   router.go('#/calendar/day/2026-03-14');
//   router.setQuery({ sheet: 'event/abc' });           // a push: Back closes the sheet
import type { PlanView } from '../core/calendar';
import type { Day } from '../core/time';
import { CalendarAddresses, isPlanView } from './calendar-address';
import { EMPTY_LOCATION_TARGET, pathOf, withHash, type Location } from './location';
import { changeQuery, formatQuery, type QueryChanges } from './query';
import { parseLocation } from './route-table';
import type { RouterSurroundings, RouterWindow } from './router-window';
import { ScrollMemory, type ScrollOffsets } from './scroll-memory';

export interface GoOptions {
  // Replace the current history entry instead of adding one.
  replace?: boolean;
  // Leave the scroll memory of the current location as it is (a query change, a redirect).
  keepScroll?: boolean;
}

export type GoOutcome = 'pushed' | 'replaced' | 'unchanged';

// What following the route did: nothing, a replacement by the route's proper location, or
// leaving the settings address for the last calendar location (the workspace opens settings).
export type SettleOutcome =
  | { readonly kind: 'stay' }
  | { readonly kind: 'redirected'; readonly to: string }
  | { readonly kind: 'settings'; readonly to: string };

export interface NavigationFlags {
  readonly canBack: boolean;
  readonly canForward: boolean;
}

// The key of the history entry's state that holds the entry's index.
export const HISTORY_INDEX_KEY = 'atrium';

// Each redirect of the route table lands closer to a page; this only stops a cycle.
const MAX_REDIRECTS = 8;

export class Router {
  hash = $state.raw(EMPTY_LOCATION_TARGET);
  canBack = $state.raw(false);
  canForward = $state.raw(false);
  // Plain values, not view state: they only feed the flags.
  #index = 0;
  #highest = 0;
  #lastCalendar = '#/calendar';
  #stop: (() => void) | undefined;
  readonly #surroundings: RouterSurroundings;
  readonly #window: RouterWindow;
  readonly #addresses: CalendarAddresses;
  readonly #scroll = new ScrollMemory();
  #flagWatchers: ((flags: NavigationFlags) => void)[] = [];
  readonly #loc = $derived.by(() => this.#parse(this.hash));

  constructor(surroundings: RouterSurroundings) {
    this.#surroundings = surroundings;
    this.#window = surroundings.window;
    this.#addresses = new CalendarAddresses(surroundings.dates);
    this.hash = this.#windowLocation();
  }

  // The current location, parsed with today, the screen width and the preferred view.
  get loc(): Location {
    return this.#loc;
  }

  // The current location without its query.
  get path(): string {
    return pathOf(this.hash);
  }

  // The last calendar plan location shown (`#/calendar` until one was).
  get lastCalendarLocation(): string {
    return this.#lastCalendar;
  }

  // Any location parsed as the router parses the current one.
  parse(location: string): Location {
    return this.#parse(withHash(location));
  }

  // The canonical address of the period of `view` holding `day`.
  calendarAddress(view: PlanView, day: Day): string {
    return this.#addresses.canonical(view, day);
  }

  scrollPositions(location: string): ScrollOffsets | undefined {
    return this.#scroll.positions(location);
  }

  go(location: string, { replace = false, keepScroll = false }: GoOptions = {}): GoOutcome {
    const target = withHash(location);
    if (target === this.hash && !replace) return 'unchanged';
    if (!keepScroll) this.#rememberScroll();
    if (replace) {
      this.#write((state) => this.#window.replaceState(state, target), target);
    } else {
      this.#index += 1;
      this.#highest = this.#index;
      this.#write((state) => this.#window.pushState(state, target), target);
    }
    this.hash = target;
    this.#updateFlags();
    return replace ? 'replaced' : 'pushed';
  }

  // Sets or (with an empty value) removes query keys of the current location.
  setQuery(changes: QueryChanges, { replace = false }: { replace?: boolean } = {}): GoOutcome {
    const { path, query } = this.loc;
    const next = changeQuery(query, changes);
    const target = next.length === 0 ? `#${path}` : `#${path}?${formatQuery(next)}`;
    return this.go(target, { replace, keepScroll: true });
  }

  back(): void {
    attempt(() => this.#window.back());
  }

  forward(): void {
    attempt(() => this.#window.forward());
  }

  // Tells `watcher` the flags whenever either changes; returns the removal.
  watchFlags(watcher: (flags: NavigationFlags) => void): () => void {
    this.#flagWatchers = [...this.#flagWatchers, watcher];
    return () => {
      this.#flagWatchers = this.#flagWatchers.filter((other) => other !== watcher);
    };
  }

  // Adopts the current history entry and follows the window's history from now on; returns the
  // function that stops following it.
  start(): () => void {
    this.#stop?.();
    const w = this.#window;
    this.hash = this.#windowLocation();
    const index = historyIndexOf(w.historyState());
    if (index === undefined) {
      this.#index = 0;
      attempt(() => w.replaceState({ [HISTORY_INDEX_KEY]: 0 }, this.hash));
    } else {
      this.#index = index;
      this.#highest = Math.max(this.#highest, index);
    }
    const removals = [
      w.listen('popstate', () => this.#followStep()),
      w.listen('hashchange', () => this.#followLink()),
    ];
    this.#updateFlags();
    const stop = (): void => {
      for (const remove of removals) remove();
      if (this.#stop === stop) this.#stop = undefined;
    };
    this.#stop = stop;
    return stop;
  }

  // Replaces a location that is not a page of its own by the one it stands for, without new
  // history entries: redirects by their target, the inbox by the calendar, the settings address
  // by the last calendar location. Call it whenever the location changes.
  settle(): SettleOutcome {
    let outcome: SettleOutcome = { kind: 'stay' };
    for (let step = 0; step < MAX_REDIRECTS; step += 1) {
      const { route } = this.loc;
      if (route.kind === 'page' && route.page === 'plan') this.#lastCalendar = this.hash;
      const target =
        route.kind === 'redirect'
          ? route.to
          : route.kind === 'page' && route.page === 'inbox'
            ? '#/calendar'
            : route.kind === 'settings'
              ? this.#lastCalendar
              : undefined;
      if (target === undefined) break;
      this.go(target, { replace: true, keepScroll: true });
      const settings: boolean = route.kind === 'settings' || outcome.kind === 'settings';
      outcome = { kind: settings ? 'settings' : 'redirected', to: this.hash };
    }
    return outcome;
  }

  // The user or the title bar stepped through the history.
  #followStep(): void {
    this.#rememberScroll();
    const w = this.#window;
    const here = this.#windowLocation();
    const state = w.historyState();
    const index = historyIndexOf(state);
    if (index !== undefined) {
      this.#index = index;
      this.#highest = Math.max(this.#highest, index);
    } else if (here !== this.hash) {
      // An entry the router never wrote (a followed link seen as a step): a new one.
      this.#index += 1;
      this.#highest = this.#index;
      const kept = isObject(state) ? state : {};
      attempt(() => w.replaceState({ ...kept, [HISTORY_INDEX_KEY]: this.#index }, here));
    }
    this.hash = here;
    this.#updateFlags();
  }

  // A link changed the hash without the router.
  #followLink(): void {
    const here = this.#windowLocation();
    if (here === this.hash) return;
    this.#rememberScroll();
    this.#index += 1;
    this.#highest = this.#index;
    attempt(() => this.#window.replaceState({ [HISTORY_INDEX_KEY]: this.#index }, here));
    this.hash = here;
    this.#updateFlags();
  }

  #write(write: (state: object) => void, target: string): void {
    try {
      write({ [HISTORY_INDEX_KEY]: this.#index });
    } catch {
      attempt(() => this.#window.setHash(target));
    }
  }

  #windowLocation(): string {
    return this.#window.hash || EMPTY_LOCATION_TARGET;
  }

  #rememberScroll(): void {
    this.#scroll.record(this.hash, this.#window.scrollOffsets());
  }

  #updateFlags(): void {
    const canBack = this.#index > 0;
    const canForward = this.#index < this.#highest;
    if (canBack === this.canBack && canForward === this.canForward) return;
    this.canBack = canBack;
    this.canForward = canForward;
    for (const watcher of this.#flagWatchers) watcher({ canBack, canForward });
  }

  #parse(hash: string): Location {
    const s = this.#surroundings;
    return parseLocation(hash, {
      today: s.today(),
      phone: s.phone(),
      preferredView: readPreferredView(s),
      calendar: this.#addresses,
    });
  }
}

function readPreferredView(s: RouterSurroundings): PlanView | undefined {
  try {
    const view = s.preferredView();
    return isPlanView(view) ? view : undefined;
  } catch {
    return undefined;
  }
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// Another page's or a stale state must not make the index negative or fractional.
function historyIndexOf(state: unknown): number | undefined {
  const index = isObject(state) ? state[HISTORY_INDEX_KEY] : undefined;
  return typeof index === 'number' && Number.isSafeInteger(index) && index >= 0 ? index : undefined;
}

// History steps and writes may throw; a failed step does nothing.
function attempt(action: () => void): void {
  try {
    action();
  } catch {
    // nothing to undo: the location stays where it is
  }
}
