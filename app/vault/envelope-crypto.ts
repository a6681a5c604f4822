// Sealing and opening the vault with WebCrypto: a key derived from the passphrase with
// PBKDF2-SHA256 (600000 rounds), AES-GCM with a 256-bit key, a fresh 96-bit IV per save, and
// associated data that binds the ciphertext to the envelope's own parameters.
//
//   const { key, salt } = await newVaultKey(passphrase);            // or deriveVaultKey
//   const envelope = await sealVault(documentBytes, key, salt, 'calendar');
//   const { document, version } = await openEnvelope(envelope, key); // checked, version 1 or 2
//
// Keys are never extractable: their bytes cannot be read back, not even by the page. The
// document crosses as the UTF-8 JSON bytes the core wrote and reads.
import { loadCore, type Core } from '../core';
import type { PreparedDocument } from '../core/session';
import type { Sealing, VaultEnvelope } from '../core/vault';
import { decodeBase64, encodeBase64 } from './base64';
import { sealedEnvelope } from './envelope';
import { VaultError } from './vault-error';

// The parameters and words come from the core, which parses and checks the same envelopes.
async function sealing(): Promise<Sealing> {
  return (await loadCore()).vault.sealing;
}

// "Could not unlock. Check your passphrase or restore a valid backup.": a wrong key, a changed
// member or any damaged byte, which AES-GCM cannot tell apart.
export async function couldNotUnlock(): Promise<string> {
  return (await sealing()).messages.couldNotUnlock;
}

export interface VaultKey {
  key: CryptoKey;
  // Base64 of the 16 bytes the key was derived with.
  salt: string;
}

export interface OpenedVault {
  // The checked document's UTF-8 JSON.
  document: Uint8Array<ArrayBuffer>;
  version: 1 | 2;
}

const encoder = new TextEncoder();

// "plume:v1:calendar:PBKDF2-SHA256:600000:" and the salt as stored.
function associatedData(core: Core, app: string, salt: string): Uint8Array<ArrayBuffer> {
  return encoder.encode(core.vault.associatedData(app, salt));
}

function decoded(text: string, rules: Sealing, length?: number): Uint8Array<ArrayBuffer> {
  const bytes = decodeBase64(text);
  if (!bytes || (length !== undefined && bytes.length !== length)) {
    throw new VaultError(rules.messages.invalidEnvelope);
  }
  return bytes;
}

export async function deriveVaultKey(passphrase: string, salt: string): Promise<CryptoKey> {
  const rules = await sealing();
  const saltBytes = decoded(salt, rules, rules.saltBytes);
  const material = await crypto.subtle.importKey(
    'raw',
    encoder.encode(passphrase),
    'PBKDF2',
    false,
    ['deriveKey'],
  );
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: saltBytes, iterations: rules.iterations },
    material,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

// A key for a new passphrase, with a new random salt. The length is counted in UTF-16 code
// units, as the passphrase fields count it.
export async function newVaultKey(passphrase: string): Promise<VaultKey> {
  const rules = await sealing();
  const { min, max } = rules.passphrase;
  if (passphrase.length < min || passphrase.length > max) {
    throw new VaultError(rules.messages.passphraseLength);
  }
  const salt = encodeBase64(crypto.getRandomValues(new Uint8Array(rules.saltBytes)));
  return { key: await deriveVaultKey(passphrase, salt), salt };
}

// Seals a document under the key. A document that fails its check is never sealed.
//
// A document the session prepared in place is read where it lies in the core, and the check's
// answer for it is the session's (it prepares only documents that pass); WebCrypto copies its
// input when `encrypt` is called, so nothing later can change what is sealed.
export async function sealVault(
  document: Uint8Array<ArrayBuffer> | PreparedDocument,
  key: CryptoKey,
  salt: string,
  kind: string,
): Promise<VaultEnvelope> {
  const core = await loadCore();
  const rules = core.vault.sealing;
  const inPlace = !(document instanceof Uint8Array);
  const checked = inPlace ? document.check(kind) : core.vault.checkDocument(document, kind);
  if ('error' in checked) throw new VaultError(checked.error);
  const bytes = inPlace ? document.bytes() : document;
  if (bytes.byteLength > rules.maxDocumentBytes) throw new VaultError(rules.messages.vaultFull);
  const iv = crypto.getRandomValues(new Uint8Array(rules.ivBytes));
  const additionalData = associatedData(core, kind, salt);
  const sealed = await crypto.subtle.encrypt(
    { name: 'AES-GCM', iv, additionalData, tagLength: rules.tagBytes * 8 },
    key,
    bytes as Uint8Array<ArrayBuffer>,
  );
  return sealedEnvelope({
    version: 1,
    app: kind,
    kdf: rules.kdf,
    iterations: rules.iterations,
    salt,
    iv: encodeBase64(iv),
    ciphertext: encodeBase64(new Uint8Array(sealed)),
  });
}

// Decrypts and checks the document with the envelope's own `app` (an envelope from
// parseEnvelope, so its members are already known to be sound). The key may still be in the
// making: its derivation leaves the page idle, and the ciphertext is decoded meanwhile.
export async function openEnvelope(
  envelope: VaultEnvelope,
  key: CryptoKey | PromiseLike<CryptoKey>,
): Promise<OpenedVault> {
  const core = await loadCore();
  const rules = core.vault.sealing;
  const iv = decodeBase64(envelope.iv);
  const sealed = decodeBase64(envelope.ciphertext);
  // A refusal waits for the key, so a derivation that fails is never left unawaited.
  const ready = await key;
  if (!iv || iv.length !== rules.ivBytes || !sealed) {
    throw new VaultError(rules.messages.invalidEnvelope);
  }
  const additionalData = associatedData(core, envelope.app, envelope.salt);
  let plain: ArrayBuffer;
  try {
    plain = await crypto.subtle.decrypt(
      { name: 'AES-GCM', iv, additionalData, tagLength: rules.tagBytes * 8 },
      ready,
      sealed,
    );
  } catch (error) {
    if (error instanceof DOMException && error.name === 'OperationError') {
      throw new VaultError(rules.messages.couldNotUnlock);
    }
    throw error;
  }
  const document = new Uint8Array(plain);
  // Kept read in the core: opening a vault's session on it usually follows.
  const checked = core.vault.checkDocument(document, envelope.app, true);
  if ('error' in checked) throw new VaultError(checked.error);
  return { document, version: checked.version };
}
