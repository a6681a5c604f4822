// What the start-up layer hands the workspace when it mounts it, and takes back through
// `connect`.
import type { Snippet } from 'svelte';
import type { SaveVault } from './save-vault';
import type { Theme, WorkspaceHooks } from './startup-state.svelte';

// What the workspace reads of the start-up layer: the rail's theme, settings and lock tools
// follow it.
export interface StartupStatus {
  readonly theme: Theme;
  // Password-protected (else the vault opens on this device).
  readonly protected: boolean;
  // An unlock, lock or protection change is running.
  readonly busy: boolean;
}

export interface WorkspaceProps {
  // The decrypted version-2 vault document.
  document: Uint8Array;
  saveVault: SaveVault;
  // The settings view; the workspace shows it and passes its way back.
  settings: Snippet<[() => void]>;
  // The rail's utilities.
  tools: { theme(): void; lock(): void };
  status: StartupStatus;
  // Hands the workspace's hooks to the start-up layer; returns the release for teardown.
  connect(hooks: WorkspaceHooks): () => void;
}
