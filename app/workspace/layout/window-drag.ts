// A header strip of the page that moves the window like a caption: a primary-button press
// (not on a button, link or tab list) starts the host's window move, a double press toggles
// maximized. Outside the desktop host it does nothing.
import type { Attachment } from 'svelte/attachments';
import { frame, hostPresent } from '../../host/host';

export const WINDOW_CONTROL_UNAVAILABLE =
  'Window control unavailable. Use the desktop window menu.';

export function windowDrag(onFailure: (message: string) => void): Attachment<HTMLElement> {
  return (element) => {
    const press = (event: MouseEvent) => {
      if (!hostPresent() || event.button !== 0) return;
      if (event.target instanceof Element && event.target.closest('button, a, [role="tablist"]'))
        return;
      event.preventDefault();
      frame(event.detail === 2 ? 'toggle-maximize' : 'drag').catch((error: unknown) => {
        console.warn('the window could not be moved', error);
        onFailure(WINDOW_CONTROL_UNAVAILABLE);
      });
    };
    element.addEventListener('mousedown', press);
    return () => element.removeEventListener('mousedown', press);
  };
}
