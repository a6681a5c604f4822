// Envelope calls of the core: the envelope parser and the document check around the page's
// sealing and unsealing. The texts cross into the core as bytes beside the JSON.
import type { CoreCalls } from './core-module';

// A stored vault or a backup file: the seven members, in this order.
export interface VaultEnvelope {
  version: 1;
  app: string;
  kdf: 'PBKDF2-SHA256';
  iterations: 600000;
  salt: string;
  iv: string;
  ciphertext: string;
}

export type EnvelopeParse = { envelope: VaultEnvelope } | { error: string };
export type DocumentVersion = { version: 1 | 2 } | { error: string };

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class VaultCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  // The envelope, or the exact refusal: "Backup exceeds 8 MB", the JSON parser's message,
  // "Unsupported backup for this app", "Unexpected backup fields", "Invalid encrypted vault".
  parseEnvelope(text: string, kind: string): EnvelopeParse {
    // The ciphertext comes back as bytes (ASCII Base64), not escaped into the answer.
    const { value, bytes } = this.#core.callWithBytes<
      { envelope: Omit<VaultEnvelope, 'ciphertext'> } | { error: string }
    >('vault.parseEnvelope', { kind, ciphertextAsBytes: true }, encoder.encode(text));
    if ('error' in value) return value;
    return { envelope: { ...value.envelope, ciphertext: decoder.decode(bytes) } };
  }

  // The document's version when it passes its check (version 2, or version 1 for anything
  // else), or the check's message.
  checkDocument(document: Uint8Array, kind: string): DocumentVersion {
    return this.#core.callWithBytes<DocumentVersion>('vault.checkDocument', { kind }, document)
      .value;
  }

  // The version-2 document of a decrypted vault: a version-1 vault is converted (its local
  // times read in the product's zone), a version-2 one checked; or the first check's message.
  toVersion2(document: Uint8Array, kind: string): Uint8Array | { error: string } {
    const { value, bytes } = this.#core.callWithBytes<{ size: number } | { error: string }>(
      'vault.toVersion2',
      { kind },
      document,
    );
    return 'error' in value ? value : (bytes ?? new Uint8Array());
  }
}
