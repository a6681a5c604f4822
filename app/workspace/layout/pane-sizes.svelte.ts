// The sidebar's width: the saved size (the `panes` preference), the live width during a drag,
// and the rules that keep it in range. Only the `tree` pane has a splitter.
//
//   panes.begin();  panes.drag(310);  panes.end(310);   // saved as 310 at once
//   panes.drawnWidth(900)                                // min(310, max(200, 900 − 480))
import type { PaneSize } from '../preferences/preference-store.svelte';

export const TREE_PANE = 'tree';
export const PANE_DEFAULT = 280;
export const PANE_MIN = 200;
export const PANE_MAX = 420;
export const PANE_SNAP = 140;
// The keyboard's changes are saved after this much quiet; a drag's end or a reset at once.
export const KEY_SAVE_DELAY_MS = 300;

interface LiveDrag {
  px: number;
  // The pane was collapsed when the drag began.
  from: boolean;
  moved: boolean;
}

export type SavePanes = (panes: Record<string, PaneSize>) => void;

export class PaneSizes {
  #saved = $state.raw<Record<string, PaneSize>>({});
  #live = $state.raw<LiveDrag | null>(null);
  readonly #save: SavePanes;
  #keyTimer: ReturnType<typeof setTimeout> | undefined;
  // What the preference store holds, to tell whether a flush must store the state.
  #stored: Record<string, PaneSize>;

  constructor(saved: Record<string, PaneSize>, save: SavePanes) {
    this.#saved = saved;
    this.#stored = saved;
    this.#save = save;
  }

  get saved(): Readonly<Record<string, PaneSize>> {
    return this.#saved;
  }

  get dragging(): boolean {
    return this.#live !== null;
  }

  // The chosen size: the saved one, else the default.
  get chosen(): number {
    return this.#saved[TREE_PANE]?.size ?? PANE_DEFAULT;
  }

  get collapsed(): boolean {
    return this.#saved[TREE_PANE]?.collapsed === true;
  }

  // While a drag is below the snap point the splitter shows it.
  get snapping(): boolean {
    const live = this.#live;
    return live !== null && live.px < (live.from ? PANE_SNAP + 1 : PANE_SNAP);
  }

  // None while hidden: a drag begun collapsed and still at or below the snap point, or a pane
  // saved as collapsed.
  get displayed(): number | null {
    const live = this.#live;
    if (live) {
      if (live.from && live.px <= PANE_SNAP) return null;
      return Math.max(live.px, PANE_MIN);
    }
    return this.collapsed ? null : this.chosen;
  }

  // The width the sidebar is drawn at in a viewport this wide.
  drawnWidth(viewport: number): number {
    return Math.min(this.displayed ?? 240, Math.max(PANE_MIN, viewport - 480));
  }

  // The splitter's range: the minimum up to the maximum or the current width, if wider.
  rangeMax(current: number): number {
    return Math.max(current, PANE_MAX);
  }

  begin(): void {
    this.#live = { px: this.displayed ?? 0, from: this.collapsed, moved: false };
  }

  drag(px: number): void {
    if (this.#live) this.#live = { ...this.#live, px, moved: true };
  }

  // Ends a drag. Answers 'collapsed' when it ended below the snap point (the layout hides the
  // sidebar instead, see `takeCollapsed`).
  end(): 'collapsed' | 'sized' | 'unchanged' {
    const live = this.#live;
    this.#live = null;
    if (!live?.moved) return 'unchanged';
    if (live.px < (live.from ? PANE_SNAP + 1 : PANE_SNAP)) {
      if (live.from) return 'unchanged';
      this.#put({ size: this.chosen, collapsed: true }, 0);
      return 'collapsed';
    }
    this.setSize(Math.min(PANE_MAX, Math.max(PANE_MIN, live.px)), 0);
    return 'sized';
  }

  cancel(): void {
    this.#live = null;
  }

  // Rounded to whole pixels and saved: from the keyboard after 300 ms of quiet, else at once.
  setSize(px: number, delay = 0): void {
    const saved = this.#saved[TREE_PANE];
    const size = Math.round(px);
    this.#put(saved?.collapsed ? { size, collapsed: true } : { size }, delay);
  }

  // The default width again.
  reset(): void {
    const next = { ...this.#saved };
    delete next[TREE_PANE];
    this.#commit(next, 0);
  }

  // The sidebar pane is never left collapsed: the flag is dropped (the size kept) and the
  // caller hides the sidebar instead. Answers whether it was collapsed.
  takeCollapsed(): boolean {
    if (!this.collapsed) return false;
    this.#put({ size: this.chosen }, 0);
    return true;
  }

  // Stores a pending keyboard change now (a flush ends the delay).
  flush(): void {
    clearTimeout(this.#keyTimer);
    this.#keyTimer = undefined;
    if (this.#stored !== this.#saved) this.#store();
  }

  dispose(): void {
    clearTimeout(this.#keyTimer);
  }

  #put(pane: PaneSize, delay: number): void {
    this.#commit({ ...this.#saved, [TREE_PANE]: pane }, delay);
  }

  #commit(next: Record<string, PaneSize>, delay: number): void {
    this.#saved = next;
    clearTimeout(this.#keyTimer);
    this.#keyTimer = undefined;
    if (delay === 0) this.#store();
    else this.#keyTimer = setTimeout(() => this.#store(), delay);
  }

  #store(): void {
    this.#stored = this.#saved;
    this.#save(this.#saved);
  }
}
