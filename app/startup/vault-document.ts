// The decrypted document as the start-up layer hands it on: always version 2, and its
// preferred theme is read once at unlock.
import { loadCore, type Core } from '../core';
import type { OpenedVault } from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import { APP_KIND } from './product';
import type { Theme } from './startup-state.svelte';

// The document the workspace opens: a version-1 vault is converted by the core (the stored
// envelope stays as the one-time copy until the first save).
export function versionTwoDocument(core: Core, opened: OpenedVault): Uint8Array {
  if (opened.version === 2) return opened.document;
  const converted = core.vault.toVersion2(opened.document, APP_KIND);
  if ('error' in converted) throw new VaultError(converted.error);
  return converted;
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
