// Where the add-reminder popover goes: 4 px below the button that opened it with their right
// edges in line, or, without one, centred across the window a fifth of the way down; always
// kept 8 px inside the window, and never taller than the window allows.
//
//   placeReminderPopover({ right: 900, bottom: 120 }, { width: 280, height: 300 }, window)
//     → { x: 620, y: 124, maxHeight: 784 }
import { EDGE, GAP, type Viewport } from '../../overlays/placement';

const TOP_SHARE = 0.2;

export interface PopoverAnchor {
  right: number;
  bottom: number;
}

export interface PopoverPlace {
  x: number;
  y: number;
  maxHeight: number;
}

export function placeReminderPopover(
  anchor: PopoverAnchor | undefined,
  size: { width: number; height: number },
  { innerWidth, innerHeight }: Viewport,
): PopoverPlace {
  const maxHeight = innerHeight - 2 * EDGE;
  const height = Math.min(size.height, maxHeight);
  const left = anchor ? anchor.right - size.width : (innerWidth - size.width) / 2;
  const top = anchor ? anchor.bottom + GAP : innerHeight * TOP_SHARE;
  return {
    x: within(left, innerWidth - size.width - EDGE),
    y: within(top, innerHeight - height - EDGE),
    maxHeight,
  };
}

// Between the window's edge margin and `far`; the near edge wins when the window is too small.
function within(value: number, far: number): number {
  return Math.max(EDGE, Math.min(value, far));
}
