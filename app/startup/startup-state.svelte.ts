// The start-up layer's state: everything before the workspace exists and everything that ends
// it. All of it lives in memory and is gone after the reload that every lock performs.
//
//   const startup = new StartupState(browserEnv());
//   await boot(startup);                 // opens a device-opened vault at once
//   startup.unlocked;                    // the workspace is shown
import { PassphrasePrompt } from './passphrase-prompt.svelte';
import type { StartupEnv } from './startup-env';
import type { VaultStorage } from './vault-storage';

export type Theme = 'light' | 'dark';

// What the workspace hands back once it is mounted.
export interface WorkspaceHooks {
  // Saves everything pending; run before locking, closing and exporting.
  flush(): Promise<void>;
  showSettings(): void;
  closeSettings(): void;
  // Stores a preference inside the vault.
  setPreference(key: string, value: unknown): void;
}

export class StartupState {
  readonly env: StartupEnv;
  readonly prompt = new PassphrasePrompt();

  loading = $state.raw(true);
  ready = $state.raw(false);
  vaultExists = $state.raw(false);
  unlocked = $state.raw(false);
  busy = $state.raw(false);
  protected = $state.raw(true);
  locking = $state.raw(false);
  closing = $state.raw(false);
  passphrase = $state.raw('');
  repeat = $state.raw('');
  theme = $state.raw<Theme>('light');
  error = $state.raw('');
  status = $state.raw('');
  // The settings switch's own failure text, shown under it.
  protectionError = $state.raw('');
  protectionChanging = $state.raw(false);
  restoreOpen = $state.raw(false);

  // Not shown, so not reactive.
  envelopeText: string | null = null;
  key: CryptoKey | null = null;
  salt = '';
  legacyEnvelope: string | null = null;
  // The decrypted version-2 document the workspace opens; none until a vault is open.
  vaultDocument: Uint8Array | null = null;
  // Raised by every unlock and every lock, so a late-finishing unlock keeps nothing.
  attempt = 0;
  lastActivity: number;
  storage: VaultStorage | null = null;
  workspace: WorkspaceHooks | null = null;
  // Set when the layer is torn down, so a boot still reading the database stops.
  disposed = false;

  constructor(env: StartupEnv) {
    this.env = env;
    this.lastActivity = env.now();
  }

  // The workspace's flush, or nothing to do while no workspace is mounted.
  flush(): Promise<void> {
    return this.workspace?.flush() ?? Promise.resolve();
  }

  clearInputs(): void {
    this.passphrase = '';
    this.repeat = '';
  }
}
