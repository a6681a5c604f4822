// Keeps an open panel placed beside its anchor: measured again, at most once per animation frame,
// whenever the panel resizes, the window resizes or anything scrolls.
//
//   const follow = new FollowAnchor(() => request.anchor, () => 288);
//   <div {@attach (panel) => follow.attach(panel)} style:left="{follow.placement?.x}px">
import type { PickerAnchor } from './picker-request';
import { placePicker, type PickerPlacement } from './picker-placement';

export class FollowAnchor {
  readonly #anchor: () => PickerAnchor | undefined;
  readonly #width: () => number;
  #placement = $state.raw<PickerPlacement | undefined>(undefined);

  constructor(anchor: () => PickerAnchor | undefined, width: () => number) {
    this.#anchor = anchor;
    this.#width = width;
  }

  get placement(): PickerPlacement | undefined {
    return this.#placement;
  }

  attach(panel: HTMLElement): () => void {
    let frame = 0;
    const measure = (): void => {
      frame = 0;
      const anchor = this.#anchor();
      // An anchor that has left the document no longer marks a place.
      const box = anchor?.isConnected ? anchor.getBoundingClientRect() : undefined;
      this.#placement = placePicker(box, this.#width(), panel.scrollHeight, window);
    };
    const schedule = (): void => {
      if (frame === 0) frame = requestAnimationFrame(measure);
    };
    measure();
    const resized = new ResizeObserver(schedule);
    // The content's size, not the panel's: the panel itself is held to the room it is given.
    for (const child of panel.children) resized.observe(child);
    window.addEventListener('resize', schedule);
    document.addEventListener('scroll', schedule, { capture: true, passive: true });
    return () => {
      if (frame !== 0) cancelAnimationFrame(frame);
      resized.disconnect();
      window.removeEventListener('resize', schedule);
      document.removeEventListener('scroll', schedule, { capture: true });
    };
  }
}
