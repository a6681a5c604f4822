// The toast stack: short notices after a change, the last three kept, each dismissing itself
// after 6 s unless told otherwise. A toast about an undoable change carries its transaction; its
// Undo stays enabled only while that transaction is the latest on the undo stack.
//
//   toasts.show('Created Lunch', { name: 'Lunch', undoTx: result.txId });
//   toasts.show('Needs connection', { tone: 'error' });
//   toasts.show('Draft discarded', { action: { label: 'Undo', run: reopen } });
//
// One stack for the page, reached as a module: the dispatcher, which is no component, shows
// every operation's toast through it.
import { TimedList } from './timed-list.svelte';

export const TOAST_MS = 6000;
export const TOASTS_KEPT = 3;
// A toast under the pointer or focus keeps at least this long once left.
export const TOAST_PAUSE_FLOOR_MS = 800;

export interface ToastAction {
  label: string;
  run: () => void;
}

export interface Toast {
  id: number;
  text: string;
  // The part of the text shown emphasised; kept only when the text contains it.
  name?: string;
  undoTx?: string;
  action?: ToastAction;
  tone?: 'error';
}

export interface ToastOptions {
  name?: string | undefined;
  undoTx?: string | undefined;
  action?: ToastAction | undefined;
  tone?: 'error' | undefined;
  ms?: number | undefined;
}

export class Toasts {
  readonly #shown = new TimedList<Toast>({
    kept: TOASTS_KEPT,
    ms: TOAST_MS,
    pauseFloor: TOAST_PAUSE_FLOOR_MS,
  });

  // Oldest first.
  get list(): readonly Toast[] {
    return this.#shown.list;
  }

  show(text: string, options: ToastOptions = {}): number {
    const toast: Toast = { id: this.#shown.nextId(), text };
    if (options.name && text.includes(options.name)) toast.name = options.name;
    if (options.undoTx) toast.undoTx = options.undoTx;
    if (options.action) toast.action = options.action;
    if (options.tone) toast.tone = options.tone;
    this.#shown.add(toast, options.ms ?? TOAST_MS);
    return toast.id;
  }

  dismiss(id: number): void {
    this.#shown.dismiss(id);
  }

  pause(id: number): void {
    this.#shown.pause(id);
  }

  resume(id: number): void {
    this.#shown.resume(id);
  }

  // The action button: the toast leaves once its action ran.
  runAction(id: number): void {
    const action = this.list.find((toast) => toast.id === id)?.action;
    if (!action) return;
    action.run();
    this.dismiss(id);
  }

  clear(): void {
    this.#shown.clear();
  }
}

export const toasts = new Toasts();
