// What the start-up layer needs from its surroundings: the database, the core's new vault,
// the clock and the page. The browser's version is here; the layer's tests pass their own.
import { loadCore } from '../core';
import { APP_KIND } from './product';
import { openVaultStorage, type VaultStorage } from './vault-storage';

export interface StartupEnv {
  openStorage(): Promise<VaultStorage>;
  // The UTF-8 JSON of a new empty vault.
  newVaultDocument(): Promise<Uint8Array>;
  now(): number;
  pageHidden(): boolean;
  reload(): void;
  // Asks the browser to keep the database through storage pressure; failure changes nothing.
  persistStorage(): void;
  setRootTheme(theme: string): void;
}

export function browserEnv(): StartupEnv {
  return {
    openStorage: () => openVaultStorage(APP_KIND),
    async newVaultDocument() {
      // Only called before the workspace mounts, while no vault session is open in the core.
      const { session } = await loadCore();
      session.openNew();
      const document = session.document();
      session.close();
      return document;
    },
    now: () => Date.now(),
    pageHidden: () => document.visibilityState === 'hidden',
    reload: () => location.reload(),
    persistStorage() {
      navigator.storage?.persist?.().catch((error: unknown) => {
        console.warn('the browser keeps the vault only as best effort', error);
      });
    },
    setRootTheme(theme) {
      document.documentElement.dataset.theme = theme;
    },
  };
}
