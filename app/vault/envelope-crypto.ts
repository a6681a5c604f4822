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
import { loadCore } from '../core';
import type { PreparedDocument } from '../core/session';
import type { VaultEnvelope } from '../core/vault';
import { decodeBase64, encodeBase64 } from './base64';
import { VaultError } from './vault-error';

export const KDF = 'PBKDF2-SHA256';
export const ITERATIONS = 600000;
const SALT_BYTES = 16;
const IV_BYTES = 12;
// The sealed document's UTF-8 JSON, at most 5 MiB.
export const MAX_DOCUMENT_BYTES = 5242880;

const INVALID_ENVELOPE = 'Invalid encrypted vault';
const PASSPHRASE_LENGTH = 'Use a passphrase of 14–1024 characters';
const VAULT_FULL = 'Vault is full. Export a backup before removing items.';
// A wrong key, a changed member or any damaged byte: AES-GCM cannot tell them apart.
export const COULD_NOT_UNLOCK =
  'Could not unlock. Check your passphrase or restore a valid backup.';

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
export function associatedData(app: string, salt: string): Uint8Array<ArrayBuffer> {
  return encoder.encode(`plume:v1:${app}:${KDF}:${ITERATIONS}:${salt}`);
}

function decoded(text: string, length?: number): Uint8Array<ArrayBuffer> {
  const bytes = decodeBase64(text);
  if (!bytes || (length !== undefined && bytes.length !== length)) {
    throw new VaultError(INVALID_ENVELOPE);
  }
  return bytes;
}

export async function deriveVaultKey(passphrase: string, salt: string): Promise<CryptoKey> {
  const saltBytes = decoded(salt, SALT_BYTES);
  const material = await crypto.subtle.importKey(
    'raw',
    encoder.encode(passphrase),
    'PBKDF2',
    false,
    ['deriveKey'],
  );
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: saltBytes, iterations: ITERATIONS },
    material,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

// A key for a new passphrase, with a new random salt. The length is counted in UTF-16 code
// units, as the passphrase fields count it.
export async function newVaultKey(passphrase: string): Promise<VaultKey> {
  if (passphrase.length < 14 || passphrase.length > 1024) throw new VaultError(PASSPHRASE_LENGTH);
  const salt = encodeBase64(crypto.getRandomValues(new Uint8Array(SALT_BYTES)));
  return { key: await deriveVaultKey(passphrase, salt), salt };
}

// Seals a document under the key. A document that fails its check is never sealed.
//
// A document the session prepared in place is checked and read where it lies in the core;
// WebCrypto copies its input when `encrypt` is called, so nothing later can change what is
// sealed.
export async function sealVault(
  document: Uint8Array<ArrayBuffer> | PreparedDocument,
  key: CryptoKey,
  salt: string,
  kind: string,
): Promise<VaultEnvelope> {
  const inPlace = !(document instanceof Uint8Array);
  const checked = inPlace
    ? document.check(kind)
    : (await loadCore()).vault.checkDocument(document, kind);
  if ('error' in checked) throw new VaultError(checked.error);
  const bytes = inPlace ? document.bytes() : document;
  if (bytes.byteLength > MAX_DOCUMENT_BYTES) throw new VaultError(VAULT_FULL);
  const iv = crypto.getRandomValues(new Uint8Array(IV_BYTES));
  const sealed = await crypto.subtle.encrypt(
    { name: 'AES-GCM', iv, additionalData: associatedData(kind, salt), tagLength: 128 },
    key,
    bytes as Uint8Array<ArrayBuffer>,
  );
  return {
    version: 1,
    app: kind,
    kdf: KDF,
    iterations: ITERATIONS,
    salt,
    iv: encodeBase64(iv),
    ciphertext: encodeBase64(new Uint8Array(sealed)),
  };
}

// Decrypts and checks the document with the envelope's own `app` (an envelope from
// parseEnvelope, so its members are already known to be sound).
export async function openEnvelope(envelope: VaultEnvelope, key: CryptoKey): Promise<OpenedVault> {
  const iv = decoded(envelope.iv, IV_BYTES);
  const sealed = decoded(envelope.ciphertext);
  let plain: ArrayBuffer;
  try {
    plain = await crypto.subtle.decrypt(
      {
        name: 'AES-GCM',
        iv,
        additionalData: associatedData(envelope.app, envelope.salt),
        tagLength: 128,
      },
      key,
      sealed,
    );
  } catch (error) {
    if (error instanceof DOMException && error.name === 'OperationError') {
      throw new VaultError(COULD_NOT_UNLOCK);
    }
    throw error;
  }
  const document = new Uint8Array(plain);
  const checked = (await loadCore()).vault.checkDocument(document, envelope.app);
  if ('error' in checked) throw new VaultError(checked.error);
  return { document, version: checked.version };
}
