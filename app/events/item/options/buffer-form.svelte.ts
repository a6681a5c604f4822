// The event's preparation and travel buffers as a small form: the minutes before and after,
// whether they differ from the stored ones, and saving them against the buffer as it was read
// (so a change made elsewhere meanwhile is refused rather than overwritten). While the form has
// nothing unsaved it follows the stored buffer, so an Undo shows at once.
//
//   const form = new BufferForm({ id, write, toast }, record.plumeBuffer);
//   form.before = 15;
//   await form.save();          // 'event.buffer.set' { id, expected: '{"before":0,"after":0}', … }
//   await form.flush();         // saves what is unsaved; throws with the refusal
import type { Write } from '../../../backend/write';
import type { ToastOptions } from '../../../overlays/toasts/toasts.svelte';

export const BUFFERS_SAVED = 'Buffers saved for this event only. Undo is available.';
export const BUFFER_MAX = 240;
// When the write road could not run the save at all (it reports that on its own).
const SAVE_FAILED = 'Buffers could not be saved.';

export interface Buffer {
  before: number;
  after: number;
}

export interface BufferFormDeps {
  id(): string;
  readonly write: Write;
  toast(text: string, options?: ToastOptions): unknown;
}

// What a record stores, read as the form's values: absent means none on either side.
export function storedBuffer(stored: unknown): Buffer {
  const value = (stored ?? {}) as Partial<Record<keyof Buffer, unknown>>;
  return {
    before: typeof value.before === 'number' ? value.before : 0,
    after: typeof value.after === 'number' ? value.after : 0,
  };
}

// The stored buffer as the core compares it: its own JSON text, or the empty buffer's.
export function bufferText(stored: unknown): string {
  return stored === undefined || stored === null
    ? JSON.stringify({ before: 0, after: 0 })
    : JSON.stringify(stored);
}

export class BufferForm {
  // A cleared number field holds null; the core refuses it with its own words.
  before = $state<number | null>(0);
  after = $state<number | null>(0);
  busy = $state(false);
  error = $state('');
  #expected = $state('');
  #base = $state<Buffer>({ before: 0, after: 0 });
  #saving: Promise<boolean> | undefined;
  readonly #deps: BufferFormDeps;

  constructor(deps: BufferFormDeps, stored: unknown) {
    this.#deps = deps;
    this.#adopt(stored);
  }

  get changed(): boolean {
    return this.before !== this.#base.before || this.after !== this.#base.after;
  }

  get canSave(): boolean {
    return this.changed && !this.busy;
  }

  // The stored buffer as it stands now: followed while nothing is unsaved, else kept apart so
  // the save is checked against what was read.
  sync(stored: unknown): void {
    if (this.changed || this.busy || bufferText(stored) === this.#expected) return;
    this.#adopt(stored);
  }

  // Saves the values; resolves true once stored (or when nothing differs). A save already
  // running is waited for rather than doubled.
  save(): Promise<boolean> {
    if (this.#saving) return this.#saving;
    if (!this.changed) return Promise.resolve(true);
    this.#saving = this.#store().finally(() => (this.#saving = undefined));
    return this.#saving;
  }

  // The workspace's flush: unsaved values are saved, and a refusal stops the flush with its
  // message.
  async flush(): Promise<void> {
    if (!(await this.save())) throw new Error(this.error);
  }

  async #store(): Promise<boolean> {
    this.busy = true;
    this.error = '';
    const buffer = { before: this.before, after: this.after };
    let failure = SAVE_FAILED;
    const result = await this.#deps.write(
      'event.buffer.set',
      { id: this.#deps.id(), expected: this.#expected, buffer },
      { quiet: true, onError: (error) => (failure = error.message) },
    );
    this.busy = false;
    if (!result) {
      this.error = failure;
      return false;
    }
    this.#adopt(buffer);
    this.#deps.toast(BUFFERS_SAVED, { undoTx: result.undoable ? result.txId : undefined });
    return true;
  }

  #adopt(stored: unknown): void {
    const values = storedBuffer(stored);
    this.#expected = bufferText(stored);
    this.#base = values;
    this.before = values.before;
    this.after = values.after;
    this.error = '';
  }
}
