// The vault envelope as text: the core's parser is the one gate for stored vaults and backup
// files, so the page and the `vemo` tool refuse the same files with the same words.
//
//   const envelope = await parseEnvelope(storedText, 'calendar');   // or throws VaultError
//   envelopeText(envelope) === storedText                            // for what sealVault wrote
import { loadCore } from '../core';
import type { VaultEnvelope } from '../core/vault';
import { VaultError } from './vault-error';

export type { VaultEnvelope } from '../core/vault';

// The envelope, or a VaultError with "Backup exceeds 8 MB", the JSON parser's message,
// "Unsupported backup for this app", "Unexpected backup fields" or "Invalid encrypted vault".
export async function parseEnvelope(text: string, kind: string): Promise<VaultEnvelope> {
  const parsed = (await loadCore()).vault.parseEnvelope(text, kind);
  if ('error' in parsed) throw new VaultError(parsed.error);
  return parsed.envelope;
}

// The compact JSON text, members in their fixed order, as stored and as a backup file holds it.
export function envelopeText(envelope: VaultEnvelope): string {
  const { version, app, kdf, iterations, salt, iv, ciphertext } = envelope;
  return JSON.stringify({ version, app, kdf, iterations, salt, iv, ciphertext });
}
