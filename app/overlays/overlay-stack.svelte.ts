// The one record of what is open above the page, and what Escape closes: the entry of the
// highest rank, among equal ranks the one opened last.
//
//   const remove = overlays.register(() => menu.close(), 'menu');
//   overlays.closeTop();      // true when something was closed
//   remove();                 // when the menu closed by itself
//
// A host holds one handle per rank it opens: `open` replaces the handle's previous entry.
import { getContext, onDestroy, setContext, untrack } from 'svelte';

export const OVERLAY_RANKS = {
  banner: 0,
  sheet: 10,
  lifted: 20,
  palette: 30,
  dialog: 40,
  picker: 50,
  menu: 60,
  tooltip: 70,
} as const;
export type OverlayRank = keyof typeof OVERLAY_RANKS;

const HOLDING_RANKS: readonly OverlayRank[] = ['palette', 'dialog', 'picker', 'menu'];

interface Entry {
  id: string;
  close: () => void;
  rank: number;
}

export class OverlayStack {
  #entries = $state.raw<readonly Entry[]>([]);
  #next = 1;

  get size(): number {
    return this.#entries.length;
  }

  // Whether an entry of this rank (or any, without one) is open.
  has(rank?: OverlayRank): boolean {
    return rank === undefined
      ? this.#entries.length > 0
      : this.#entries.some((entry) => entry.rank === OVERLAY_RANKS[rank]);
  }

  // Opening and closing may happen inside an effect: reading the list there must not make the
  // effect depend on it (it would run again on its own change).
  // A palette, question, picker or menu is open: it takes the workspace's keys, and what lies
  // under it keeps still.
  get holdsPage(): boolean {
    return HOLDING_RANKS.some((rank) => this.has(rank));
  }

  register(close: () => void, rank: OverlayRank): () => void {
    const entry: Entry = { id: `l${this.#next++}`, close, rank: OVERLAY_RANKS[rank] };
    untrack(() => (this.#entries = [...this.#entries, entry]));
    return () => {
      untrack(() => (this.#entries = this.#entries.filter((known) => known !== entry)));
    };
  }

  closeTop(): boolean {
    return untrack(() => {
      let top: Entry | undefined;
      for (const entry of this.#entries) if (!top || entry.rank >= top.rank) top = entry;
      if (!top) return false;
      const closing = top;
      this.#entries = this.#entries.filter((known) => known !== closing);
      closing.close();
      return true;
    });
  }

  handle(rank: OverlayRank): OverlayHandle {
    return new OverlayHandle(this, rank);
  }
}

// One host's place in the stack for one rank.
export class OverlayHandle {
  readonly #stack: OverlayStack;
  readonly #rank: OverlayRank;
  #remove: (() => void) | undefined;

  constructor(stack: OverlayStack, rank: OverlayRank) {
    this.#stack = stack;
    this.#rank = rank;
  }

  get isOpen(): boolean {
    return this.#remove !== undefined;
  }

  open(close: () => void): void {
    this.release();
    const remove = this.#stack.register(() => {
      this.#remove = undefined;
      close();
    }, this.#rank);
    this.#remove = remove;
  }

  release(): void {
    this.#remove?.();
    this.#remove = undefined;
  }
}

// A handle released with the component that made it; `onUnmount` runs if it was open then.
export function viewHandle(
  stack: OverlayStack,
  rank: OverlayRank,
  onUnmount?: () => void,
): OverlayHandle {
  const handle = stack.handle(rank);
  onDestroy(() => {
    const wasOpen = handle.isOpen;
    handle.release();
    if (wasOpen) onUnmount?.();
  });
  return handle;
}

const KEY = Symbol('overlay stack');

export function setOverlayStack(stack: OverlayStack): OverlayStack {
  return setContext(KEY, stack);
}

export function getOverlayStack(): OverlayStack {
  const stack = getContext<OverlayStack | undefined>(KEY);
  if (!stack) throw new Error('the overlay stack is set by the workspace');
  return stack;
}
