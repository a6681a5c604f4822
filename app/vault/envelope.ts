// The vault envelope as text: the core's rules are the one gate for stored vaults and backup
// files, so the page and the `vemo` tool refuse the same files with the same words.
//
//   const envelope = await parseEnvelope(storedText, 'calendar');   // or throws VaultError
//   envelopeText(envelope) === storedText                            // for what sealVault wrote
import { loadCore, type Core } from '../core';
import type { VaultEnvelope } from '../core/vault';
import { decodedBase64Size, inBase64Alphabet } from './base64';
import { VaultError } from './vault-error';

export type { VaultEnvelope } from '../core/vault';

// Envelopes whose ciphertext is known to be Base64 (sealed here, or read in the stored form):
// their text is put together without running 8 MiB through the JSON escaper.
const base64Ciphertexts = new WeakSet<VaultEnvelope>();

// Marks an envelope whose ciphertext the caller made with `encodeBase64`.
export function sealedEnvelope(envelope: VaultEnvelope): VaultEnvelope {
  base64Ciphertexts.add(envelope);
  return envelope;
}

// The envelope, or a VaultError with "Backup exceeds 8 MB", the JSON parser's message,
// "Unsupported backup for this app", "Unexpected backup fields" or "Invalid encrypted vault".
export async function parseEnvelope(text: string, kind: string): Promise<VaultEnvelope> {
  const core = await loadCore();
  const split = splitStoredForm(core, text, kind);
  if (split) {
    const { members, ciphertext, ciphertextBytes } = split;
    const refusal = core.vault.checkEnvelopeMembers({
      kind,
      characters: text.length,
      members,
      ciphertextBytes,
    });
    if (refusal) throw new VaultError(refusal.error);
    return sealedEnvelope({ ...members, ciphertext });
  }
  const parsed = core.vault.parseEnvelope(text, kind);
  if ('error' in parsed) throw new VaultError(parsed.error);
  return parsed.envelope;
}

// The compact JSON text, members in their fixed order, as stored and as a backup file holds it.
export function envelopeText(envelope: VaultEnvelope): string {
  const { version, app, kdf, iterations, salt, iv, ciphertext } = envelope;
  if (!base64Ciphertexts.has(envelope)) {
    return JSON.stringify({ version, app, kdf, iterations, salt, iv, ciphertext });
  }
  const members = JSON.stringify({ version, app, kdf, iterations, salt, iv });
  return `${members.slice(0, -1)},"ciphertext":"${ciphertext}"}`;
}

// Printable ASCII but quote and backslash: a kind written into the text as it stands.
const PLAIN_KIND = /^[\x20\x21\x23-\x5b\x5d-\x7e]*$/;

// An envelope's text exactly as `envelopeText` writes one for this kind, with Base64 salt, IV and
// ciphertext: then its members are plain to read without a JSON parser (nothing in it can be
// escaped or written twice), and the core checks them rather than the whole text. Any other
// text, however slightly different, goes to the core whole, which alone words its refusals.
function splitStoredForm(
  core: Core,
  text: string,
  kind: string,
):
  | {
      members: Omit<VaultEnvelope, 'ciphertext'>;
      ciphertext: string;
      ciphertextBytes: number;
    }
  | undefined {
  if (!PLAIN_KIND.test(kind)) return undefined;
  const { kdf, iterations } = core.vault.sealing;
  const head = `{"version":1,"app":${JSON.stringify(kind)},"kdf":${JSON.stringify(kdf)},"iterations":${iterations},"salt":"`;
  if (!text.startsWith(head) || !text.endsWith('"}')) return undefined;
  const saltEnd = text.indexOf('"', head.length);
  const ivStart = saltEnd + '","iv":"'.length;
  const ivEnd = text.indexOf('"', ivStart);
  const ciphertextStart = ivEnd + '","ciphertext":"'.length;
  if (
    saltEnd < 0 ||
    ivEnd < 0 ||
    !text.startsWith('","iv":"', saltEnd) ||
    !text.startsWith('","ciphertext":"', ivEnd) ||
    ciphertextStart > text.length - 2
  ) {
    return undefined;
  }
  const salt = text.slice(head.length, saltEnd);
  const iv = text.slice(ivStart, ivEnd);
  if (!inBase64Alphabet(salt) || !inBase64Alphabet(iv)) return undefined;
  const ciphertext = text.slice(ciphertextStart, text.length - 2);
  // Base64 holds no quote or backslash. The bytes themselves are decoded when the envelope is
  // opened, while its key is derived.
  const ciphertextBytes = decodedBase64Size(ciphertext);
  if (ciphertextBytes === undefined) return undefined;
  return {
    members: { version: 1, app: kind, kdf, iterations, salt, iv },
    ciphertext,
    ciphertextBytes,
  };
}
