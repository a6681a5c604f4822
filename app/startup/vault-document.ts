// The decrypted document as the start-up layer hands it on: only version 2 is opened, and its
// preferred theme is read once at unlock.
import type { OpenedVault } from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import type { Theme } from './startup-state.svelte';

// A version-1 vault needs converting before the workspace can open it, and the page has no
// converter yet: it is refused like a damaged one rather than opened half-understood.
export function versionTwoDocument(opened: OpenedVault): Uint8Array {
  if (opened.version !== 2) throw new VaultError('Version-1 vaults cannot be opened yet');
  return opened.document;
}

// `prefs.theme` when it is a theme, else nothing.
export function preferredTheme(document: Uint8Array): Theme | undefined {
  const parsed: unknown = JSON.parse(new TextDecoder().decode(document));
  const prefs = (parsed as { prefs?: { theme?: unknown } }).prefs;
  const theme = prefs?.theme;
  return theme === 'light' || theme === 'dark' ? theme : undefined;
}

// 32 random bytes as 64 lower-case hex digits: the passphrase nobody sees behind a
// device-opened vault.
export function randomPassphrase(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(32));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}
