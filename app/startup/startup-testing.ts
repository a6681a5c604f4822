// An in-memory database and surroundings for the start-up layer's tests: the same
// compare-and-swap rules as the real store, the real WebCrypto and the real core.
import type { DeviceAccess, WriteOptions } from '../vault/vault-database';
import { VaultError } from '../vault/vault-error';
import type { StartupEnv } from './startup-env';
import { StartupState } from './startup-state.svelte';
import { newVaultDocument } from './vault-document';
import type { VaultStorage } from './vault-storage';

export class MemoryStore {
  current: string | null = null;
  deviceAccess: DeviceAccess | null = null;
  legacyCopy: string | undefined;

  storage(): VaultStorage {
    return {
      readCurrent: async () => this.current,
      readDeviceAccess: async () => this.deviceAccess,
      writeCurrent: async (
        expected: string | null,
        next: string | PromiseLike<string>,
        options: WriteOptions = {},
      ) => {
        const text = await next;
        if (this.current !== expected) {
          throw new VaultError('Another window changed this vault. Lock and unlock to reload it.');
        }
        if (options.legacyCopy !== undefined) this.legacyCopy ??= options.legacyCopy;
        this.current = text;
        if (options.deviceAccess !== undefined) this.deviceAccess = options.deviceAccess;
      },
      setDeviceAccess: async (expected: string, access: DeviceAccess | null) => {
        if (this.current !== expected) {
          throw new VaultError('The vault changed. Reopen it and try again.');
        }
        this.deviceAccess = access;
      },
      close: () => undefined,
    };
  }
}

export interface TestPage {
  startup: StartupState;
  reloads: number;
  hidden: boolean;
  clock: number;
}

// A page load over the store: its own state, clock and visibility.
export function testPage(store: MemoryStore): TestPage {
  const page = { reloads: 0, hidden: false, clock: 1_000_000 } as TestPage;
  const env: StartupEnv = {
    openStorage: async () => store.storage(),
    newVaultDocument,
    now: () => page.clock,
    pageHidden: () => page.hidden,
    reload: () => {
      page.reloads += 1;
    },
    persistStorage: () => undefined,
    setRootTheme: () => undefined,
  };
  page.startup = new StartupState(env);
  return page;
}
