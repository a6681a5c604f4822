// Where the create popover opens: 8 px beside the ghost, to its right or, without room there,
// to its left, and kept 8 px inside the scroll area.
//
//   popoverPlace(ghostBox, scrollBox, { width: 280, height: 140 })   // { x, y }
export const POPOVER_GAP = 8;
// The popover's size before it has been measured.
export const ASSUMED_POPOVER = { width: 280, height: 140 } as const;

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export function popoverPlace(
  ghost: Box,
  area: Box,
  size: { width: number; height: number },
): { x: number; y: number } {
  const right = ghost.right + POPOVER_GAP;
  const fitsRight = right + size.width <= area.right - POPOVER_GAP;
  const x = fitsRight
    ? right
    : Math.max(area.left + POPOVER_GAP, ghost.left - POPOVER_GAP - size.width);
  const lowest = area.bottom - POPOVER_GAP - size.height;
  const y = Math.max(area.top + POPOVER_GAP, Math.min(ghost.top, lowest));
  return { x, y };
}
