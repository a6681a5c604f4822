// The toast stack: short notices after a change, the last three kept, each dismissing itself
// after 6 s. A toast about an undoable change carries its transaction; its Undo stays enabled
// only while that transaction is the latest on the undo stack.
//
//   toasts.show('Created Lunch', { name: 'Lunch', undoTx: result.txId });
//   toasts.show('Needs connection', { tone: 'error' });

export const TOAST_MS = 6000;
const KEPT = 3;

export interface Toast {
  id: number;
  text: string;
  // The part of the text shown emphasised; kept only when the text contains it.
  name?: string;
  undoTx?: string;
  tone?: 'error';
}

export interface ToastOptions {
  name?: string;
  undoTx?: string;
  tone?: 'error';
  ms?: number;
}

export class Toasts {
  list = $state.raw<readonly Toast[]>([]);
  #next = 1;
  // Timers are bookkeeping, not view state.
  #timers: Record<number, ReturnType<typeof setTimeout>> = {};

  show(text: string, options: ToastOptions = {}): number {
    const toast: Toast = { id: this.#next++, text };
    if (options.name && text.includes(options.name)) toast.name = options.name;
    if (options.undoTx) toast.undoTx = options.undoTx;
    if (options.tone) toast.tone = options.tone;
    const kept = [...this.list, toast];
    for (const old of kept.slice(0, -KEPT)) this.#stopTimer(old.id);
    this.list = kept.slice(-KEPT);
    this.#timers[toast.id] = setTimeout(() => this.dismiss(toast.id), options.ms ?? TOAST_MS);
    return toast.id;
  }

  dismiss(id: number): void {
    this.#stopTimer(id);
    this.list = this.list.filter((toast) => toast.id !== id);
  }

  clear(): void {
    for (const id of Object.keys(this.#timers)) this.#stopTimer(Number(id));
    this.list = [];
  }

  #stopTimer(id: number): void {
    clearTimeout(this.#timers[id]);
    delete this.#timers[id];
  }
}

export const toasts = new Toasts();
