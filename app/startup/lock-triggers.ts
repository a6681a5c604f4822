// What locks a protected vault besides the lock tool and its chord (an entry of the key
// dispatcher): five minutes without a pointer or key press, the page becoming hidden, and the
// page being unloaded. A device-opened vault never locks by itself; when hidden it only saves.
import { reopenWhenShown } from './boot';
import { lock } from './lock';
import { HIDDEN_SAVE_FAILED, messageOf } from './startup-messages';
import type { StartupState } from './startup-state.svelte';

export const IDLE_LOCK_MS = 300_000;
export const IDLE_CHECK_MS = 1000;

export function idleLockDue(s: StartupState, now: number): boolean {
  return s.protected && s.unlocked && now - s.lastActivity >= IDLE_LOCK_MS;
}

export async function pageHidden(s: StartupState): Promise<void> {
  if (s.protected) {
    await lock(s);
    return;
  }
  if (!s.unlocked) return;
  try {
    await s.flush();
  } catch (error) {
    s.error = messageOf(error, HIDDEN_SAVE_FAILED);
  }
}

// Listens on the window and the document; returns the teardown.
export function installLockTriggers(s: StartupState): () => void {
  const touch = () => {
    s.lastActivity = s.env.now();
  };
  const onVisibility = () => {
    if (s.env.pageHidden()) void pageHidden(s);
    else void reopenWhenShown(s);
  };
  const onPageHide = () => {
    if (s.protected) void lock(s);
  };
  const idle = setInterval(() => {
    if (idleLockDue(s, s.env.now())) void lock(s);
  }, IDLE_CHECK_MS);
  window.addEventListener('pointerdown', touch, true);
  // Only records activity; the keys themselves are the key dispatcher's.
  window.addEventListener('keydown', touch, true);
  window.addEventListener('pagehide', onPageHide);
  document.addEventListener('visibilitychange', onVisibility);
  return () => {
    clearInterval(idle);
    window.removeEventListener('pointerdown', touch, true);
    window.removeEventListener('keydown', touch, true);
    window.removeEventListener('pagehide', onPageHide);
    document.removeEventListener('visibilitychange', onVisibility);
  };
}
