// The text a backup file holds: a protected vault's stored envelope as it is; a device-opened
// vault sealed again under a passphrase chosen for the backup (its own key never leaves this
// device). The stored vault does not change.
import { VaultError } from '../vault/vault-error';
import { BACKUP_CANCELLED, BACKUP_PASSPHRASE_TITLE, OPEN_FIRST } from './startup-messages';
import type { StartupState } from './startup-state.svelte';

export async function backupPayload(s: StartupState): Promise<string> {
  const stored = s.held.stored;
  if (stored === null || !s.held.isOpen) throw new VaultError(OPEN_FIRST);
  if (s.protected) return stored;
  const passphrase = await s.prompt.request(BACKUP_PASSPHRASE_TITLE);
  if (passphrase === undefined) throw new VaultError(BACKUP_CANCELLED);
  await s.flush();
  return s.held.sealedCopy(passphrase, OPEN_FIRST);
}
