// The one picker host of the workspace: at most one picker is open, and opening another
// replaces it. While open it holds the overlay stack's `picker` entry, so Escape closes it in
// rank order; closing returns focus to the control that opened it when that is still there.
//
//   const pickers = setPickerHost(new PickerHost({ core, overlays, today: () => store.today }));
//   pickers.open({ kind: 'date', label: 'Start', anchor: input, onpick: (day) => … });
import type { OverlayHandle, OverlayStack } from '../overlays/overlay-stack.svelte';
import type { Day } from '../core/time';
import { DatePicker } from './date-picker.svelte';
import type { Picked, PickerCore, PickerRequest } from './picker-request';
import { TypedAhead, type KeySource } from './typed-ahead';

export interface PickerHostOptions {
  core: PickerCore;
  overlays: OverlayStack;
  today: () => Day;
  // Whether the window is narrow, where a picker is a bottom sheet.
  narrow?: () => boolean;
  // Where keys typed before the first picker appears are heard; the window by default.
  keys?: KeySource;
}

export class PickerHost {
  readonly core: PickerCore;
  readonly #today: () => Day;
  readonly #narrow: () => boolean;
  readonly #keys: KeySource | undefined;
  readonly #handle: OverlayHandle;
  readonly #typed = new TypedAhead();
  #picker = $state.raw<DatePicker | undefined>(undefined);

  constructor({ core, overlays, today, narrow, keys }: PickerHostOptions) {
    this.core = core;
    this.#today = today;
    this.#narrow = narrow ?? (() => false);
    this.#keys = keys ?? (typeof window === 'undefined' ? undefined : window);
    this.#handle = overlays.handle('picker');
  }

  get picker(): DatePicker | undefined {
    return this.#picker;
  }

  get request(): PickerRequest | undefined {
    return this.#picker?.request;
  }

  get isOpen(): boolean {
    return this.#picker !== undefined;
  }

  get narrow(): boolean {
    return this.#narrow();
  }

  today(): Day {
    return this.#today();
  }

  open(request: PickerRequest): void {
    // The replaced picker's control does not get focus back: the new picker takes it.
    this.#dismiss();
    const picker = new DatePicker(request, this.core, this.#today(), (value) =>
      this.#choose(picker, value),
    );
    this.#picker = picker;
    this.#handle.open(() => this.close());
    this.#typed.start(this.#keys);
  }

  close(): void {
    const anchor = this.request?.anchor;
    if (!this.#dismiss()) return;
    if (anchor?.isConnected) anchor.focus({ preventScroll: true });
  }

  // The text typed before the first picker's field appeared; its field starts with it.
  takeTyped(): string {
    return this.#typed.take();
  }

  // Whether a press at this target is outside the picker's anchor (the panel checks itself).
  outsideAnchor(target: Node | null): boolean {
    const anchor = this.request?.anchor;
    return !anchor?.contains?.(target);
  }

  #choose(picker: DatePicker, value: Picked | null): void {
    // A picker that has been replaced picks nothing.
    if (this.#picker !== picker) return;
    this.close();
    picker.request.onpick(value);
  }

  #dismiss(): boolean {
    if (!this.#picker) return false;
    this.#picker = undefined;
    this.#handle.release();
    return true;
  }
}
