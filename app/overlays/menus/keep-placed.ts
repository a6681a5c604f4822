// Keeps a floating menu where it belongs on wide screens, placed again whenever it, the window
// or a scroll may have moved it.
import { keepInPlace } from '../keep-in-place';
import { placePanel } from '../placement';
import type { MenuRequest } from './menu-types';

// The menu never grows taller than this share of the window, wherever it fits.
const MAX_HEIGHT_SHARE = 0.7;

export function keepPlaced(
  panel: HTMLElement,
  list: HTMLElement,
  request: MenuRequest,
): () => void {
  return keepInPlace(panel, (view) => {
    const anchor = request.anchor?.isConnected ? request.anchor.getBoundingClientRect() : undefined;
    // The height it takes: the panel as drawn with the list unscrolled, within its cap.
    const cap = view.innerHeight * MAX_HEIGHT_SHARE;
    const height = Math.min(cap, panel.offsetHeight - list.clientHeight + list.scrollHeight);
    const { x, y, maxHeight } = placePanel(
      { anchor, point: { x: request.x, y: request.y }, width: panel.offsetWidth, height },
      view,
    );
    panel.style.left = `${x}px`;
    panel.style.top = `${y}px`;
    panel.style.maxHeight = `${Math.min(maxHeight, cap)}px`;
  });
}
