// The page's one backend. The workspace creates and sets it after unlock; views reach it
// through `getBackend`, which fails before that.
import type { LocalBackend } from './local-backend';

let current: LocalBackend | undefined;
let stopRemote: (() => void) | undefined;

export function setBackend(backend: LocalBackend | undefined): void {
  stopRemote?.();
  current = backend;
  // The local backend has no remote notices; the subscription keeps the contract for others.
  stopRemote = backend?.onRemote(() => undefined);
}

export function getBackend(): LocalBackend {
  if (!current) throw new Error('backend not ready');
  return current;
}
