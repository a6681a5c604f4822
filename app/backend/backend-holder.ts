// The page's one backend. The workspace creates and sets it after unlock; views reach it
// through `getBackend`, which fails before that. While set, its status is mirrored into the
// app store.
import { appStore } from './app-store.svelte';
import type { LocalBackend } from './local-backend';
import { undoStack } from './undo-stack';

let current: LocalBackend | undefined;
let unsubscribe: (() => void)[] = [];

export function setBackend(backend: LocalBackend | undefined): void {
  for (const stop of unsubscribe) stop();
  current = backend;
  unsubscribe = backend
    ? [
        backend.status.subscribe((status) => (appStore.backendStatus = status)),
        // The local backend has no remote notices; the subscription keeps the contract.
        backend.onRemote(() => undefined),
        // Transactions the core no longer knows cannot be undone: drop them, so no Undo offers one.
        backend.onJournalReset(() => {
          undoStack.clear();
          appStore.bumpStack();
        }),
      ]
    : [];
}

export function getBackend(): LocalBackend {
  if (!current) throw new Error('backend not ready');
  return current;
}
