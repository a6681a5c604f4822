// Keeps the open popover beside its anchor, placed again whenever it resizes (the custom picker
// opens), the window resizes or anything scrolls. An anchor that has left the document no longer
// marks a place, so the popover goes to the window's middle.
import { keepInPlace } from '../../overlays/keep-in-place';
import { placeReminderPopover } from './popover-place';

export function keepPlaced(panel: HTMLElement, anchor: HTMLElement | undefined): () => void {
  return keepInPlace(panel, (view) => {
    const box = anchor?.isConnected ? anchor.getBoundingClientRect() : undefined;
    // The content's full height, not the height the popover is held to.
    const size = { width: panel.offsetWidth, height: panel.scrollHeight };
    const { x, y, maxHeight } = placeReminderPopover(box, size, view);
    panel.style.left = `${x}px`;
    panel.style.top = `${y}px`;
    panel.style.maxHeight = `${maxHeight}px`;
    panel.dataset.placed = '';
  });
}
