// The text a backup file holds: a protected vault's stored envelope as it is; a device-opened
// vault sealed again under a passphrase chosen for the backup (its own key never leaves this
// device). The stored vault does not change.
import { envelopeText, parseEnvelope } from '../vault/envelope';
import { newVaultKey, openEnvelope, sealVault } from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import { APP_KIND } from './product';
import { BACKUP_CANCELLED, BACKUP_PASSPHRASE_TITLE, OPEN_FIRST } from './startup-messages';
import type { StartupState } from './startup-state.svelte';

export async function backupPayload(s: StartupState): Promise<string> {
  if (s.envelopeText === null || !s.key) throw new VaultError(OPEN_FIRST);
  if (s.protected) return s.envelopeText;
  const passphrase = await s.prompt.request(BACKUP_PASSPHRASE_TITLE);
  if (passphrase === undefined) throw new VaultError(BACKUP_CANCELLED);
  await s.flush();
  const heldKey = s.key;
  const stored = s.envelopeText;
  if (!heldKey || stored === null) throw new VaultError(OPEN_FIRST);
  const { key, salt } = await newVaultKey(passphrase);
  const opened = await openEnvelope(await parseEnvelope(stored, APP_KIND), heldKey);
  return envelopeText(await sealVault(opened.document, key, salt, APP_KIND));
}
