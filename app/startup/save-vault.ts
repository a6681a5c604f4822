// `saveVault`: the one way the open vault reaches storage. It seals the document under the
// held key and writes it only if the stored envelope is still the one this page last read or
// wrote, so another window's change is never overwritten.
import { envelopeText } from '../vault/envelope';
import { sealVault } from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import { APP_KIND } from './product';
import { CLOSE_FAILED, VAULT_LOCKED } from './startup-messages';
import type { StartupState } from './startup-state.svelte';

export type SaveVault = (document: Uint8Array) => Promise<void>;

export function createSaveVault(s: StartupState): SaveVault {
  return async (document) => {
    const { key, salt, storage } = s;
    if (!key || !storage) throw new VaultError(VAULT_LOCKED);
    const sealed = await sealVault(document as Uint8Array<ArrayBuffer>, key, salt, APP_KIND);
    const text = envelopeText(sealed);
    const legacy = s.legacyEnvelope;
    await storage.writeCurrent(s.envelopeText, text, legacy === null ? {} : { legacyCopy: legacy });
    s.envelopeText = text;
    s.legacyEnvelope = null;
    if (s.error === CLOSE_FAILED) s.error = '';
  };
}
