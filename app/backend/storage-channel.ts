// The page's current storage channel: the local backend registers its encrypted storage when
// it starts and removes it when it closes. No other storage can be switched in.
import type { StorageLayer } from './storage-layer';

export interface StorageRegistration {
  kind: 'local';
  name: string;
  storage(): StorageLayer;
  use(): never;
  idle(): Promise<void>;
}

let current: StorageRegistration | undefined;

export function registerStorage(registration: StorageRegistration | undefined): void {
  current = registration;
}

export function currentStorage(): StorageRegistration | undefined {
  return current;
}
