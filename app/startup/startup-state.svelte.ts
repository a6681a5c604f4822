// The start-up layer's state: everything before the workspace exists and everything that ends
// it. All of it lives in memory and is gone after the reload that every lock performs.
//
//   const startup = new StartupState(browserEnv());
//   await boot(startup);                 // opens a device-opened vault at once
//   startup.unlocked;                    // the workspace is shown
import type { PassphraseLimits } from '../core/vault';
import { HeldVault } from './held-vault';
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
  // The key, its salt and the stored envelope: written only through its methods.
  readonly held = new HeldVault();
  readonly prompt = new PassphrasePrompt(() => this.passphraseLimits);

  loading = $state.raw(true);
  ready = $state.raw(false);
  vaultExists = $state.raw(false);
  unlocked = $state.raw(false);
  busy = $state.raw(false);
  protected = $state.raw(true);
  locking = $state.raw(false);
  closing = $state.raw(false);
  // A new passphrase's limits, from the core; none until boot has loaded it.
  passphraseLimits = $state.raw<PassphraseLimits | null>(null);
  theme = $state.raw<Theme>('light');
  error = $state.raw('');
  status = $state.raw('');
  // The settings switch's own failure text, shown under it.
  protectionError = $state.raw('');
  protectionChanging = $state.raw(false);
  restoreOpen = $state.raw(false);

  // The lock form's fields, read only by the unlock they submit.
  #passphrase = $state.raw('');
  #repeat = $state.raw('');

  // The rest is not shown, so not reactive.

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

  // The fields are bound to the lock form, so they read and write like properties.
  get passphrase(): string {
    return this.#passphrase;
  }
  set passphrase(value: string) {
    this.#passphrase = value;
  }
  get repeat(): string {
    return this.#repeat;
  }
  set repeat(value: string) {
    this.#repeat = value;
  }

  // What was typed, for the unlock that submits it.
  inputs(): { passphrase: string; repeat: string } {
    return { passphrase: this.#passphrase, repeat: this.#repeat };
  }

  clearInputs(): void {
    this.#passphrase = '';
    this.#repeat = '';
  }

  // Drops the key and whatever was typed; the reload that follows a lock clears the rest.
  lock(): void {
    this.held.lock();
    this.clearInputs();
  }
}
