// `saveVault`: the one way the open vault reaches storage. It seals the document under the
// held key and writes it only if the stored envelope is still the one this page last read or
// wrote, so another window's change is never overwritten.
import type { PreparedDocument } from '../core/session';
import { envelopeText } from '../vault/envelope';
import { sealVault, type VaultKey } from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import type { WriteOptions } from '../vault/vault-database';
import { APP_KIND } from './product';
import { CLOSE_FAILED, VAULT_LOCKED } from './startup-messages';
import type { StartupState } from './startup-state.svelte';
import type { VaultStorage } from './vault-storage';

// A document to store: bytes, or one the session prepared in place.
export type SaveVault = (document: Uint8Array | PreparedDocument) => Promise<void>;

export function createSaveVault(s: StartupState): SaveVault {
  return async (document) => {
    if (!s.storage) throw new VaultError(VAULT_LOCKED);
    await s.held.save(s.storage, document);
    if (s.error === CLOSE_FAILED) s.error = '';
  };
}

// Seals the document and writes its envelope over `expected`, answering the envelope's text.
// The write starts at once, so the stored text is read for the compare while the document is
// sealed.
export async function sealAndWrite(
  storage: Pick<VaultStorage, 'writeCurrent'>,
  expected: string | null,
  document: Uint8Array | PreparedDocument,
  { key, salt }: VaultKey,
  options: WriteOptions = {},
): Promise<string> {
  const text = sealVault(
    document as Uint8Array<ArrayBuffer> | PreparedDocument,
    key,
    salt,
    APP_KIND,
  ).then(envelopeText);
  await storage.writeCurrent(expected, text, options);
  return text;
}
