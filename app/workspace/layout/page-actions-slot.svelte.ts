// The current page's actions for the page navigation bar, with the owner that set them: a page
// sets them when it shows and clears them when it goes, and a late clear from a page already
// replaced leaves the new page's actions alone.
import type { PageAction } from '../../router';

export class PageActionsSlot {
  actions = $state.raw<readonly PageAction[]>([]);
  #owner: symbol | undefined;

  set(owner: symbol, actions: readonly PageAction[]): void {
    this.#owner = owner;
    this.actions = actions;
  }

  clear(owner: symbol): void {
    if (this.#owner !== owner) return;
    this.#owner = undefined;
    this.actions = [];
  }
}
