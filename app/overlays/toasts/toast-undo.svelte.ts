// A toast's Undo: enabled only while its transaction is the most recent one on the undo stack,
// so an older toast never undoes a change the user has built on since. Pressing it dismisses the
// toast and undoes exactly that transaction.
import { appStore, type AppStore } from '../../backend/app-store.svelte';
import { undoStack, type UndoStack } from '../../backend/undo-stack';
import { undoLast } from '../../backend/write';
import type { Toasts } from './toasts.svelte';

// Reads the store's stack version so a view asking this is asked again whenever the undo stack
// moves (the stack itself is not reactive).
export function canUndo(undoTx: string, stack: UndoStack = undoStack, store: AppStore = appStore) {
  void store.stackVersion;
  return stack.isTop(undoTx);
}

export function undoFromToast(
  list: Toasts,
  id: number,
  undoTx: string,
  undo: (txId: string) => Promise<void> = undoLast,
): void {
  list.dismiss(id);
  void undo(undoTx);
}
