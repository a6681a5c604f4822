// The page's side of the desktop host: the only module that touches `window.hostBridge`.
// Without the host (a plain browser) every command is absent and `present()` says so.

export type WindowAction =
  | 'state'
  | 'minimize'
  | 'toggle-maximize'
  | 'close'
  | 'drag'
  | 'resize-north'
  | 'resize-south'
  | 'resize-east'
  | 'resize-west'
  | 'resize-north-east'
  | 'resize-north-west'
  | 'resize-south-east'
  | 'resize-south-west';

export interface FrameState {
  maximized: boolean;
}

interface HostBridge {
  invoke(command: string, args: object): Promise<unknown>;
}

declare global {
  interface Window {
    hostBridge?: HostBridge;
  }
}

export const closeRequestEvent = 'plume-close-request';

export function hostPresent(): boolean {
  return window.hostBridge !== undefined;
}

// Runs a frame action; fails when the page is not inside the host or the host refuses.
export async function frame(action: WindowAction): Promise<FrameState> {
  const bridge = window.hostBridge;
  if (bridge === undefined) throw new Error('The desktop host is not present');
  return (await bridge.invoke('plume_window', { action })) as FrameState;
}

// Listens for the close request of the system or the title bar; returns the unsubscribe.
export function onCloseRequest(handler: () => void): () => void {
  window.addEventListener(closeRequestEvent, handler);
  return () => window.removeEventListener(closeRequestEvent, handler);
}
