// Keeps a floating menu where it belongs on wide screens: placed once now, then again at most
// once per animation frame whenever the panel resizes, the window resizes or anything scrolls
// (the anchor may have moved with it).
import { placePanel } from '../placement';
import type { MenuRequest } from './menu-types';

// The menu never grows taller than this share of the window, wherever it fits.
const MAX_HEIGHT_SHARE = 0.7;

export function keepPlaced(
  panel: HTMLElement,
  list: HTMLElement,
  request: MenuRequest,
): () => void {
  const view = panel.ownerDocument.defaultView;
  if (!view) return () => {};
  let frame = 0;
  const place = () => {
    frame = 0;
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
  };
  const schedule = () => {
    frame ||= view.requestAnimationFrame(place);
  };
  place();
  const resizes = new ResizeObserver(schedule);
  resizes.observe(panel);
  view.addEventListener('resize', schedule);
  view.addEventListener('scroll', schedule, { capture: true, passive: true });
  return () => {
    resizes.disconnect();
    view.removeEventListener('resize', schedule);
    view.removeEventListener('scroll', schedule, { capture: true });
    if (frame) view.cancelAnimationFrame(frame);
  };
}
