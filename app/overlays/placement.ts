// Where a floating panel (a menu, a picker) goes: beside its anchor or at a point, kept 8 px
// inside the window, below the anchor when it fits, else above, else where there is more room.
//
//   placePanel({ anchor: button.getBoundingClientRect(), width: 240, height: 300 }, window)
//     → { x, y, maxHeight }
export const EDGE = 8;
export const GAP = 4;

export interface AnchorBox {
  left: number;
  top: number;
  bottom: number;
}

export interface PanelRequest {
  anchor?: AnchorBox;
  point?: { x: number; y: number };
  width: number;
  // The panel's full height, before any limit.
  height: number;
}

export interface Viewport {
  innerWidth: number;
  innerHeight: number;
}

export interface Placement {
  x: number;
  y: number;
  maxHeight: number;
}

export function placePanel(
  { anchor, point, width, height }: PanelRequest,
  { innerWidth, innerHeight }: Viewport,
): Placement {
  const left = anchor ? anchor.left : (point?.x ?? 0);
  const x = Math.max(EDGE, Math.min(left, innerWidth - width - EDGE));
  if (!anchor) {
    const y = Math.max(EDGE, Math.min(point?.y ?? 0, innerHeight - height - EDGE));
    return { x, y, maxHeight: innerHeight - 2 * EDGE };
  }
  const top = clamp(anchor.top, EDGE, innerHeight - EDGE);
  const bottom = clamp(anchor.bottom, EDGE, innerHeight - EDGE);
  const below = Math.max(0, innerHeight - EDGE - bottom - GAP);
  const above = Math.max(0, top - GAP - EDGE);
  if (height <= below) return { x, y: bottom + GAP, maxHeight: below };
  if (height <= above) return { x, y: top - GAP - height, maxHeight: above };
  if (above > below) return { x, y: EDGE, maxHeight: above };
  return { x, y: Math.min(bottom + GAP, innerHeight - EDGE), maxHeight: below };
}

function clamp(value: number, low: number, high: number): number {
  return Math.min(Math.max(value, low), high);
}
