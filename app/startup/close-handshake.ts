// The window's close handshake: the host's close request never closes the window by itself;
// the page saves first and then asks the host to close.
import { CLOSE_FAILED } from './startup-messages';
import type { StartupState } from './startup-state.svelte';

export interface WindowCloser {
  // Whether there is a host window to close (a plain browser has none).
  present(): boolean;
  close(): Promise<unknown>;
}

export async function closeWindow(s: StartupState, host: WindowCloser): Promise<void> {
  if (s.closing) return;
  s.closing = true;
  try {
    await s.flush();
    if (host.present()) {
      await host.close();
      return;
    }
  } catch (error) {
    console.error('the window could not close', error);
    s.error = CLOSE_FAILED;
  }
  // Still open: without a host nothing closes, and the workspace must not stay inert.
  s.closing = false;
}
