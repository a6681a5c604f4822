// The decrypted document as the start-up layer hands it on: only version 2 is opened, and its
// preferred theme is read once at unlock.
import { loadCore, type Core } from '../core';
import type { OpenedVault } from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import type { Theme } from './startup-state.svelte';

// A version-1 vault needs converting before the workspace can open it, and the page has no
// converter yet: it is refused like a damaged one rather than opened half-understood.
export function versionTwoDocument(opened: OpenedVault): Uint8Array {
  if (opened.version !== 2) throw new VaultError('Version-1 vaults cannot be opened yet');
  return opened.document;
}

// `prefs.theme` when it is a theme, else nothing. The core reads it without the page parsing
// the whole document.
export function preferredTheme(core: Core, document: Uint8Array): Theme | undefined {
  const theme = core.backend.documentInfo(document).prefs.theme;
  return theme === 'light' || theme === 'dark' ? theme : undefined;
}

// 32 random bytes as 64 lower-case hex digits: the passphrase nobody sees behind a
// device-opened vault.
export function randomPassphrase(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(32));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The UTF-8 JSON of a new empty vault, built by the core. Only called while no vault session
// is open in the core (before the workspace mounts): it opens one and closes it again.
export async function newVaultDocument(): Promise<Uint8Array> {
  const { session } = await loadCore();
  session.openNew();
  const document = session.document();
  session.close();
  return document;
}
