// A window for router tests: a history list with a current entry, the events a browser sends,
// and scroll offsets the test sets.
import type { RouterWindow } from './router-window';
import type { ScrollOffsets } from './scroll-memory';

interface Entry {
  hash: string;
  state: unknown;
}

export class FakeRouterWindow implements RouterWindow {
  entries: Entry[];
  at = 0;
  refuseHistory = false;
  offsets: ScrollOffsets = {};
  readonly #handlers = { popstate: new Set<() => void>(), hashchange: new Set<() => void>() };

  constructor(hash = '', state: unknown = null) {
    this.entries = [{ hash, state }];
  }

  get hash(): string {
    return this.#current.hash;
  }

  get #current(): Entry {
    const entry = this.entries[this.at];
    if (!entry) throw new Error('no current entry');
    return entry;
  }

  // Setting the hash adds an entry without state and tells about it as a browser does.
  setHash(hash: string): void {
    this.#add({ hash: hash.startsWith('#') ? hash : `#${hash}`, state: null });
    this.#fire('hashchange');
  }

  historyState(): unknown {
    return this.#current.state;
  }

  pushState(state: object, hash: string): void {
    if (this.refuseHistory) throw new Error('SecurityError');
    this.#add({ hash, state: structuredClone(state) });
  }

  replaceState(state: object, hash: string): void {
    if (this.refuseHistory) throw new Error('SecurityError');
    this.entries[this.at] = { hash, state: structuredClone(state) };
  }

  back(): void {
    this.#step(-1);
  }

  forward(): void {
    this.#step(1);
  }

  listen(event: 'popstate' | 'hashchange', handler: () => void): () => void {
    this.#handlers[event].add(handler);
    return () => this.#handlers[event].delete(handler);
  }

  listening(): number {
    return this.#handlers.popstate.size + this.#handlers.hashchange.size;
  }

  scrollOffsets(): ScrollOffsets {
    return this.offsets;
  }

  // A followed link: a new entry without state, then `popstate` (where the browser sends
  // one) and `hashchange`.
  followLink(hash: string, { popstate = true } = {}): void {
    this.#add({ hash, state: null });
    if (popstate) this.#fire('popstate');
    this.#fire('hashchange');
  }

  #add(entry: Entry): void {
    this.entries = [...this.entries.slice(0, this.at + 1), entry];
    this.at = this.entries.length - 1;
  }

  #step(by: number): void {
    const to = this.at + by;
    if (to < 0 || to >= this.entries.length) return;
    const before = this.hash;
    this.at = to;
    this.#fire('popstate');
    if (this.hash !== before) this.#fire('hashchange');
  }

  #fire(event: 'popstate' | 'hashchange'): void {
    for (const handler of [...this.#handlers[event]]) handler();
  }
}
