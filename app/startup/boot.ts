// Boot: open the database, read the stored envelope, and open at once when there is nothing
// stored yet (first run) or the vault opens on this device.
import { loadCore } from '../core';
import { CANNOT_READ_VAULT } from './startup-messages';
import { openVault } from './open-vault';
import type { StartupState } from './startup-state.svelte';

export async function boot(s: StartupState): Promise<void> {
  try {
    // The core compiles while the database opens; the lock form needs its passphrase limits.
    const [storage, core] = await Promise.all([s.env.openStorage(), loadCore()]);
    if (s.disposed) {
      storage.close();
      return;
    }
    s.storage = storage;
    s.passphraseLimits = core.vault.sealing.passphrase;
    s.held.noteStored(await storage.readCurrent());
    s.vaultExists = s.held.stored !== null;
    if (s.disposed) return;
    s.ready = true;
    if (await opensAutomatically(s)) await openVault(s, true);
  } catch (error) {
    console.error('the local vault could not be read', error);
    s.ready = false;
    s.error = CANNOT_READ_VAULT;
  } finally {
    s.loading = false;
  }
}

// First run, or a vault with device access.
export async function opensAutomatically(s: StartupState): Promise<boolean> {
  if (!s.storage) return false;
  return s.held.stored === null || (await s.storage.readDeviceAccess()) !== null;
}

// A device-opened vault whose automatic open was abandoned because the page was hidden would
// otherwise sit behind a lock screen that no passphrase opens: try again once it is visible.
export async function reopenWhenShown(s: StartupState): Promise<void> {
  if (s.unlocked || s.busy || s.loading || !s.ready || s.env.pageHidden()) return;
  if (await opensAutomatically(s)) await openVault(s, true);
}
