// The splitter on the sidebar's edge: a pointer drag applied once per animation frame, the
// keyboard steps and the "<width> px" readout after a key. The widths themselves are the pane
// sizes' business; its hover tooltip ("Drag to resize · double-click to reset") is shown by
// the page's tooltip.
//
//   splitter.press(event.clientX, currentWidth); splitter.move(x); splitter.release();
import { PANE_MIN, type PaneSizes } from './pane-sizes.svelte';

export const KEY_STEP = 16;
export const KEY_STEP_LARGE = 64;
const READOUT_MS = 1500;

export interface SplitterSurroundings {
  frame(callback: () => void): number;
  cancelFrame(handle: number): void;
  // The sidebar was dragged below the snap point: hide it.
  collapse(): void;
  // Enter on the splitter.
  close(): void;
}

export class Splitter {
  readout = $state.raw<string | null>(null);
  readonly #panes: PaneSizes;
  readonly #around: SplitterSurroundings;
  #press: { x: number; width: number } | null = null;
  #pending: number | null = null;
  #frame: number | null = null;
  #readoutTimer: ReturnType<typeof setTimeout> | undefined;

  constructor(panes: PaneSizes, around: SplitterSurroundings) {
    this.#panes = panes;
    this.#around = around;
  }

  press(x: number, width: number): void {
    this.#press = { x, width };
    this.#panes.begin();
  }

  move(x: number): void {
    const press = this.#press;
    if (!press) return;
    this.#pending = press.width + (x - press.x);
    this.#frame ??= this.#around.frame(() => {
      this.#frame = null;
      if (this.#pending !== null) this.#panes.drag(this.#pending);
    });
  }

  release(): void {
    if (!this.#press) return;
    if (this.#frame !== null) this.#around.cancelFrame(this.#frame);
    if (this.#pending !== null) this.#panes.drag(this.#pending);
    this.#press = null;
    this.#pending = null;
    this.#frame = null;
    if (this.#panes.end() === 'collapsed' && this.#panes.takeCollapsed()) this.#around.collapse();
  }

  // A key on the focused splitter; answers whether it was consumed.
  key(
    event: Pick<KeyboardEvent, 'key' | 'shiftKey' | 'altKey' | 'metaKey' | 'ctrlKey'>,
    width: number,
  ): boolean {
    const range = this.#panes.rangeMax(width);
    const target = this.#keyTarget(event.key, event.shiftKey, width, range);
    if (event.key === 'Enter') {
      this.#around.close();
      return true;
    }
    if (target === undefined) return false;
    // With a modifier held the sizing keys do nothing, but are still consumed.
    if (event.altKey || event.metaKey || event.ctrlKey) return true;
    const px = Math.min(range, Math.max(PANE_MIN, target));
    this.#panes.setSize(px, 300);
    this.readout = `${Math.round(px)} px`;
    clearTimeout(this.#readoutTimer);
    this.#readoutTimer = setTimeout(() => (this.readout = null), READOUT_MS);
    return true;
  }

  blur(): void {
    clearTimeout(this.#readoutTimer);
    this.readout = null;
  }

  reset(): void {
    this.#panes.reset();
  }

  dispose(): void {
    this.blur();
    if (this.#frame !== null) this.#around.cancelFrame(this.#frame);
  }

  #keyTarget(key: string, large: boolean, width: number, max: number): number | undefined {
    const step = large ? KEY_STEP_LARGE : KEY_STEP;
    if (key === 'ArrowRight') return width + step;
    if (key === 'ArrowLeft') return width - step;
    if (key === 'Home') return PANE_MIN;
    if (key === 'End') return max;
    return undefined;
  }
}
