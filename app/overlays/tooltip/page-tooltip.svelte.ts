// The page's one tooltip. Elements ask for it as the pointer enters or focus arrives; it opens
// after a short rest (at once when another tooltip has just closed, so running the pointer along
// a toolbar reads each button without waiting), and closes on leave, blur or press. Devices
// without hover never show one: there, a touch would open it with nothing to close it.
//
//   pageTooltip.approach(button, 'New event');   // pointer entered
//   pageTooltip.leave(button);                   // pointer left
//
// A module, not context: attachments run outside component set-up, where context is out of
// reach, and there is only one tooltip for the page anyway.
import type { OverlayHandle, OverlayStack } from '../overlay-stack.svelte';
import type { Box } from './tooltip-placement';
import { tooltipContent, type TooltipContent, type TooltipValue } from './tooltip-value';

export const TOOLTIP_DELAY_MS = 500;
// A tooltip asked for within this long after another closed opens at once.
export const TOOLTIP_WARM_MS = 300;
export const TOOLTIP_ID = 'atrium-tooltip';

// The element a tooltip is for; only its box is read.
export interface TooltipAnchor {
  getBoundingClientRect(): Box;
}

export interface PageTooltipOptions {
  canHover?: () => boolean;
}

export class PageTooltip {
  // What is shown, and the element's box when it opened; none while closed.
  content = $state.raw<TooltipContent | undefined>(undefined);
  anchorBox = $state.raw<Box | undefined>(undefined);
  // The element the tooltip is for, waiting or shown.
  #owner = $state.raw<TooltipAnchor | undefined>(undefined);
  #waiting: TooltipContent | undefined;
  #timer: ReturnType<typeof setTimeout> | undefined;
  #closedAt = -Infinity;
  // Pressed while its tooltip was wanted: the focus that follows a click opens nothing.
  #pressed: TooltipAnchor | undefined;
  #entry: OverlayHandle | undefined;
  readonly #canHover: () => boolean;

  constructor(options: PageTooltipOptions = {}) {
    this.#canHover = options.canHover ?? hoverCapable;
  }

  get open(): boolean {
    return this.content !== undefined;
  }

  // Whether the tooltip is showing for this element.
  showsFor(anchor: TooltipAnchor): boolean {
    return this.open && this.#owner === anchor;
  }

  // While a stack is in use the open tooltip holds an entry of rank `tooltip`, so Escape closes
  // it before anything beneath. Returns the function that stops using it.
  useStack(stack: OverlayStack): () => void {
    this.#entry?.release();
    const entry = stack.handle('tooltip');
    this.#entry = entry;
    return () => {
      entry.release();
      if (this.#entry === entry) this.#entry = undefined;
    };
  }

  // The pointer entered the element or it took focus.
  approach(anchor: TooltipAnchor, value: TooltipValue): void {
    if (this.#pressed === anchor || !this.#canHover()) return;
    const content = tooltipContent(value);
    if (!content) {
      if (this.#owner === anchor) this.close();
      return;
    }
    if (this.#owner === anchor) {
      // Focus after hover (or the reverse) keeps the wait or the open tooltip as it is.
      this.change(anchor, value);
      return;
    }
    this.close();
    this.#owner = anchor;
    this.#waiting = content;
    if (Date.now() - this.#closedAt < TOOLTIP_WARM_MS) this.#show();
    else this.#timer = setTimeout(() => this.#show(), TOOLTIP_DELAY_MS);
  }

  // The element's value changed: the tooltip follows it, and an empty one closes.
  change(anchor: TooltipAnchor, value: TooltipValue): void {
    if (this.#owner !== anchor) return;
    const content = tooltipContent(value);
    if (!content) return this.close();
    this.#waiting = content;
    if (this.open) this.content = content;
  }

  // The pointer left, the element lost focus or went away.
  leave(anchor: TooltipAnchor): void {
    if (this.#pressed === anchor) this.#pressed = undefined;
    if (this.#owner === anchor) this.close();
  }

  press(anchor: TooltipAnchor): void {
    this.leave(anchor);
    this.#pressed = anchor;
  }

  close(): void {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    this.#owner = undefined;
    this.#waiting = undefined;
    if (!this.open) return;
    this.#closedAt = Date.now();
    this.content = undefined;
    this.anchorBox = undefined;
    this.#entry?.release();
  }

  #show(): void {
    this.#timer = undefined;
    const anchor = this.#owner;
    if (!anchor || !this.#waiting) return;
    this.anchorBox = anchor.getBoundingClientRect();
    this.content = this.#waiting;
    this.#entry?.open(() => this.close());
  }
}

function hoverCapable(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(hover: hover)').matches;
}

export const pageTooltip = new PageTooltip();
