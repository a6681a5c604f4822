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
// A new passphrase's length limits, in UTF-16 code units (a string's `length`).
export interface PassphraseLimits {
  min: number;
  max: number;
}

// What the page seals and opens envelopes with, and the words it refuses with.
export interface Sealing {
  kdf: VaultEnvelope['kdf'];
  iterations: VaultEnvelope['iterations'];
  saltBytes: number;
  ivBytes: number;
  tagBytes: number;
  maxDocumentBytes: number;
  passphrase: PassphraseLimits;
  messages: {
    passphraseLength: string;
    vaultFull: string;
    couldNotUnlock: string;
    invalidEnvelope: string;
  };
}

export type DocumentVersion = { version: 1 | 2 } | { error: string };

// An envelope the page split itself (only text in the exact stored form): every member but
// the ciphertext, and what the ciphertext's text decodes to.
export interface EnvelopeMembers {
  kind: string;
  // The whole text's length (UTF-16 code units).
  characters: number;
  members: Omit<VaultEnvelope, 'ciphertext'>;
  // The bytes the ciphertext's Base64 decodes to, or null when it is no Base64.
  ciphertextBytes: number | null;
}

// Documents and envelope texts go in as bytes beside the arguments; `document` and `text` as
// arguments are the same input as JSON text (the shared fixtures use them).
export interface VaultContract {
  'vault.sealing': { args: Record<string, never>; result: Sealing };
  'vault.associatedData': { args: { app: string; salt: string }; result: { text: string } };
  'vault.parseEnvelope': {
    args: { kind: string; text?: string; ciphertextAsBytes?: boolean };
    result: { envelope: Partial<VaultEnvelope> } | { error: string };
  };
  'vault.checkEnvelopeMembers': {
    args: EnvelopeMembers;
    result: { valid: true } | { error: string };
  };
  'vault.checkDocument': {
    args: { kind: string; document?: string; keep?: boolean };
    result: DocumentVersion;
  };
  'vault.toVersion2': { args: { kind: string; document?: string }; result: { size: number } | { error: string } };
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class VaultCalls {
  readonly #core: CoreCalls;
  #sealing: Sealing | undefined;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  // Constant for the life of the module, so read once.
  get sealing(): Sealing {
    this.#sealing ??= this.#core.call('vault.sealing', {});
    return this.#sealing;
  }

  // The cipher's associated data, which binds the ciphertext to the envelope's `app` and `salt`.
  associatedData(app: string, salt: string): string {
    return this.#core.call('vault.associatedData', { app, salt }).text;
  }

  // The envelope, or the exact refusal: "Backup exceeds 8 MB", the JSON parser's message,
  // "Unsupported backup for this app", "Unexpected backup fields", "Invalid encrypted vault".
  parseEnvelope(text: string, kind: string): EnvelopeParse {
    // The ciphertext comes back as bytes (ASCII Base64), not escaped into the answer.
    const { value, bytes } = this.#core.callWithBytes(
      'vault.parseEnvelope',
      { kind, ciphertextAsBytes: true },
      encoder.encode(text),
    );
    if ('error' in value) return value;
    // Every member but the ciphertext, which came as the bytes.
    const members = value.envelope as Omit<VaultEnvelope, 'ciphertext'>;
    return { envelope: { ...members, ciphertext: decoder.decode(bytes) } };
  }

  // The same rules over an envelope the page split into its members, so the ciphertext's Base64
  // never crosses into the core: nothing when they pass, else the text's refusal.
  checkEnvelopeMembers(envelope: EnvelopeMembers): { error: string } | undefined {
    const answer = this.#core.call('vault.checkEnvelopeMembers', envelope);
    return 'error' in answer ? answer : undefined;
  }

  // The document's version when it passes its check (version 2, or version 1 for anything
  // else), or the check's message. With `keep`, a version-2 document that passes stays read in
  // the core, and a session opened on the same bytes next does not read them again.
  checkDocument(document: Uint8Array, kind: string, keep = false): DocumentVersion {
    const args = keep ? { kind, keep } : { kind };
    return this.#core.callWithBytes('vault.checkDocument', args, document).value;
  }

  // The version-2 document of a decrypted vault: a version-1 vault is converted (its local
  // times read in the product's zone), a version-2 one checked; or the first check's message.
  toVersion2(document: Uint8Array, kind: string): Uint8Array | { error: string } {
    const { value, bytes } = this.#core.callWithBytes('vault.toVersion2', { kind }, document);
    return 'error' in value ? value : (bytes ?? new Uint8Array());
  }
}
