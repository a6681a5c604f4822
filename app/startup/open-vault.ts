// Opening the vault: automatically (a device-opened vault, or first run) or from the lock
// form; on first run this creates the vault. Every attempt takes a number, and a lock or a
// newer attempt raises it, so an unlock that finishes late (or while the page is hidden) keeps
// nothing.
import { loadCore } from '../core';
import { envelopeText, parseEnvelope } from '../vault/envelope';
import {
  couldNotUnlock,
  deriveVaultKey,
  newVaultKey,
  openEnvelope,
  sealVault,
} from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import { APP_KIND } from './product';
import { COULD_NOT_CREATE, messageOf, PASSPHRASES_DIFFER } from './startup-messages';
import type { StartupState } from './startup-state.svelte';
import { applyTheme } from './theme';
import { preferredTheme, randomPassphrase, versionTwoDocument } from './vault-document';

export async function openVault(s: StartupState, auto: boolean): Promise<void> {
  const storage = s.storage;
  if (!storage) return;
  s.busy = true;
  s.error = '';
  const attempt = ++s.attempt;
  const current = () => attempt === s.attempt && !s.env.pageHidden();
  // The submitted inputs: a lock clears the fields while the key is still being derived.
  const { passphrase, repeat } = s.inputs();
  let stored = false;
  try {
    const text = await storage.readCurrent();
    s.held.noteStored(text);
    stored = text !== null;
    let document: Uint8Array;
    if (text !== null) {
      const envelope = await parseEnvelope(text, APP_KIND);
      const access = auto ? await storage.readDeviceAccess() : null;
      const device = access !== null && access.salt === envelope.salt;
      // The ciphertext is decoded while the key is derived.
      const key = device ? access.key : deriveVaultKey(passphrase, envelope.salt);
      const opened = await openEnvelope(envelope, key);
      s.protected = !device;
      if (!current()) return;
      s.held.open({ key: await key, salt: envelope.salt }, opened.version === 1 ? text : null);
      document = versionTwoDocument(await loadCore(), opened);
    } else {
      if (!auto && passphrase !== repeat) throw new VaultError(PASSPHRASES_DIFFER);
      const key = await newVaultKey(auto ? randomPassphrase() : passphrase);
      document = await s.env.newVaultDocument();
      const written = envelopeText(
        await sealVault(document as Uint8Array<ArrayBuffer>, key.key, key.salt, APP_KIND),
      );
      await storage.writeCurrent(null, written, auto ? { deviceAccess: key } : {});
      s.protected = !auto;
      s.held.noteStored(written);
      s.vaultExists = true;
      if (!current()) return;
      s.held.open(key, null);
    }
    s.vaultDocument = document;
    const theme = preferredTheme(await loadCore(), document);
    if (theme) applyTheme(s, theme);
    s.unlocked = true;
    s.lastActivity = s.env.now();
    s.env.persistStorage();
  } catch (error) {
    s.held.lock();
    s.vaultDocument = null;
    const refusal = stored ? await couldNotUnlock() : messageOf(error, COULD_NOT_CREATE);
    // A lock or a newer attempt has taken over: this one ends silently.
    if (attempt !== s.attempt) return;
    s.error = refusal;
  } finally {
    s.clearInputs();
    s.busy = false;
  }
}
