// Switching between a device-opened vault (its key kept in the database, so it opens without
// asking) and a protected one (only the passphrase opens it). Both changes are guarded by the
// stored envelope still being the one this page holds.
import { VaultError } from '../vault/vault-error';
import { lock } from './lock';
import {
  messageOf,
  PROTECTION_CHANGE_FAILED,
  PROTECTION_ON_FAILED,
  PROTECTION_RACE,
  TURN_ON_PROTECTION_TITLE,
} from './startup-messages';
import type { StartupState } from './startup-state.svelte';

// Where the change was asked: its failure is shown there.
export type ProtectionOrigin = 'lock-tool' | 'settings';

export async function turnProtectionOff(s: StartupState): Promise<void> {
  const { storage } = s;
  if (!s.held.isOpen || !storage || s.held.stored === null) return;
  await s.flush();
  // The flush may have written: the held envelope is the one as it is now.
  await s.held.allowOnDevice(storage);
  s.protected = false;
}

// Asks for a new passphrase, re-encrypts the vault under it, removes the device access and
// locks. Resolves false when the user cancelled or it failed (the failure is shown).
export async function turnProtectionOn(
  s: StartupState,
  origin: ProtectionOrigin,
): Promise<boolean> {
  const passphrase = await s.prompt.request(TURN_ON_PROTECTION_TITLE);
  if (passphrase === undefined) return false;
  s.busy = true;
  try {
    await reseal(s, passphrase);
  } catch (error) {
    if (origin === 'lock-tool') s.error = messageOf(error, PROTECTION_ON_FAILED);
    else s.protectionError = messageOf(error, PROTECTION_CHANGE_FAILED);
    return false;
  } finally {
    s.busy = false;
  }
  await lock(s, { skipFlush: true });
  return true;
}

async function reseal(s: StartupState, passphrase: string): Promise<void> {
  const { storage } = s;
  if (!s.held.isOpen || !storage) throw new VaultError(PROTECTION_ON_FAILED);
  await s.flush();
  await s.held.protect(storage, passphrase, PROTECTION_RACE);
  s.protected = true;
}

// The settings switch: on = protected. While it changes it shows "Saving…"; afterwards it
// shows the real mode again, whatever happened.
export async function setProtection(s: StartupState, on: boolean): Promise<void> {
  if (s.protectionChanging || on === s.protected) return;
  s.protectionChanging = true;
  s.protectionError = '';
  try {
    if (on) await turnProtectionOn(s, 'settings');
    else await turnProtectionOff(s);
  } catch (error) {
    s.protectionError = messageOf(error, PROTECTION_CHANGE_FAILED);
  } finally {
    s.protectionChanging = false;
  }
}

// The rail's lock tool: a protected vault locks; a device-opened one is first protected.
export async function lockTool(s: StartupState): Promise<void> {
  if (s.protected) await lock(s);
  else await turnProtectionOn(s, 'lock-tool');
}
