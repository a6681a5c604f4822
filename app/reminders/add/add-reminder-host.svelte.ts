// The one add-reminder popover of the workspace: at most one is open, and opening another
// replaces it. While open it holds the overlay stack's `dialog` entry, so Escape closes it in rank
// order; closing gives focus back to the button that opened it when that is still there.
//
//   const host = new AddReminderHost({ core, write, overlays, now: () => store.now, phone });
//   host.open('item:k1', button);
import type { Write } from '../../backend/write';
import type { LocalDateTime } from '../../core/time';
import type { OverlayHandle, OverlayStack } from '../../overlays/overlay-stack.svelte';
import { AddReminderDraft, type DraftCore } from './add-reminder-draft.svelte';

export interface AddReminderHostDeps {
  readonly core: DraftCore;
  readonly write: Write;
  readonly overlays: OverlayStack;
  now(): LocalDateTime;
  // Whether the window is narrow, where the popover is a bottom sheet.
  phone(): boolean;
}

interface Opened {
  readonly draft: AddReminderDraft;
  readonly anchor?: HTMLElement;
}

export class AddReminderHost {
  #opened = $state.raw<Opened | undefined>(undefined);
  readonly #deps: AddReminderHostDeps;
  readonly #handle: OverlayHandle;

  constructor(deps: AddReminderHostDeps) {
    this.#deps = deps;
    this.#handle = deps.overlays.handle('dialog');
  }

  get draft(): AddReminderDraft | undefined {
    return this.#opened?.draft;
  }

  get anchor(): HTMLElement | undefined {
    return this.#opened?.anchor;
  }

  get phone(): boolean {
    return this.#deps.phone();
  }

  open(recordId: string, anchor?: HTMLElement): void {
    this.#dismiss();
    const { core, write, now } = this.#deps;
    const draft: AddReminderDraft = new AddReminderDraft({
      core,
      write,
      id: recordId,
      now,
      // A replaced popover's late success closes nothing.
      added: () => {
        if (this.#opened?.draft === draft) this.close();
      },
    });
    this.#opened = { draft, anchor };
    this.#handle.open(() => this.close());
  }

  close(): void {
    const anchor = this.anchor;
    if (!this.#dismiss()) return;
    if (anchor?.isConnected) anchor.focus({ preventScroll: true });
  }

  #dismiss(): boolean {
    if (!this.#opened) return false;
    this.#opened = undefined;
    this.#handle.release();
    return true;
  }
}
