// Locking: save what is pending, drop the key and reload. The reload discards everything in
// memory; only what storage holds survives, and the boot after it shows the lock screen.
import { LOCK_SAVE_FAILED, messageOf } from './startup-messages';
import type { StartupState } from './startup-state.svelte';

export async function lock(s: StartupState, options: { skipFlush?: boolean } = {}): Promise<void> {
  if (s.locking) return;
  s.attempt += 1;
  if (!s.unlocked) {
    s.clearInputs();
    return;
  }
  s.locking = true;
  s.error = '';
  s.prompt.cancel();
  if (!options.skipFlush) {
    try {
      await s.flush();
    } catch (error) {
      // The curtain stays with the message and "Return to your draft".
      s.error = messageOf(error, LOCK_SAVE_FAILED);
      return;
    }
  }
  s.lock();
  s.env.reload();
}

// "Return to your draft" on the curtain after a failed save.
export function returnToDraft(s: StartupState): void {
  s.locking = false;
  s.error = '';
}
