// The surroundings the router works in: the window's location, history, scroll positions and
// events, and the workspace's today, screen width and preferred calendar view. Injected so
// that the router runs against a fake in tests and against the real window in the page.
import type { Day } from '../core/time';
import type { CalendarDates } from './calendar-address';
import type { ScrollOffsets } from './scroll-memory';

export interface RouterWindow {
  // The location's hash with its `#`, or '' when it has none.
  readonly hash: string;
  setHash(hash: string): void;
  historyState(): unknown;
  // History writes and steps may throw (a sandboxed or unloading document); the router
  // catches them.
  pushState(state: object, hash: string): void;
  replaceState(state: object, hash: string): void;
  back(): void;
  forward(): void;
  // A history step (`popstate`) or a followed link (`hashchange`); returns the removal.
  listen(event: 'popstate' | 'hashchange', handler: () => void): () => void;
  scrollOffsets(): ScrollOffsets;
}

export interface RouterSurroundings {
  readonly window: RouterWindow;
  readonly dates: CalendarDates;
  // Read on every parse; when they are reactive state, the parsed location follows them.
  today(): Day;
  phone(): boolean;
  // The stored `calendar.view` preference as it is; anything unreadable is ignored.
  preferredView(): unknown;
}

// The real window: `#main` (or the `main` element) and every `[data-scroll-key]` element.
export function browserRouterWindow(win: Window = window): RouterWindow {
  return {
    get hash() {
      return win.location.hash;
    },
    setHash(hash) {
      win.location.hash = hash;
    },
    historyState: () => win.history.state as unknown,
    pushState: (state, hash) => win.history.pushState(state, '', hash),
    replaceState: (state, hash) => win.history.replaceState(state, '', hash),
    back: () => win.history.back(),
    forward: () => win.history.forward(),
    listen(event, handler) {
      win.addEventListener(event, handler);
      return () => win.removeEventListener(event, handler);
    },
    scrollOffsets() {
      const document = win.document;
      const offsets: Record<string, number> = {};
      const main = document.querySelector('#main') ?? document.querySelector('main');
      if (main) offsets['#main'] = main.scrollTop;
      for (const element of document.querySelectorAll<HTMLElement>('[data-scroll-key]')) {
        const key = element.dataset.scrollKey;
        if (key) offsets[key] = element.scrollTop;
      }
      return offsets;
    },
  };
}
