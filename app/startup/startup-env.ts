// What the start-up layer needs from its surroundings: the database, the core's new vault,
// the clock and the page. The browser's version is here; the layer's tests pass their own.
import { APP_KIND } from './product';
import { newVaultDocument } from './vault-document';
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
    newVaultDocument,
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
