// Where the tooltip goes: centred on its element, 6 px below it, or 6 px above it when the
// element's bottom is within 32 px of the window's bottom; kept 8 px inside the window sideways.
//
//   placeTooltip(button.getBoundingClientRect(), { width: 80, height: 24 }, { width: 1280, height: 800 })

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface Size {
  width: number;
  height: number;
}

export interface TooltipPlace {
  // The tooltip's top left corner.
  x: number;
  y: number;
  below: boolean;
}

const GAP = 6;
const ROOM_BELOW = 32;
const MARGIN = 8;

export function placeTooltip(anchor: Box, tip: Size, window: Size): TooltipPlace {
  const bottom = anchor.top + anchor.height;
  const below = window.height - bottom > ROOM_BELOW;
  const centred = anchor.left + anchor.width / 2 - tip.width / 2;
  // The left margin wins when the tooltip is wider than the window allows.
  const x = Math.max(MARGIN, Math.min(centred, window.width - tip.width - MARGIN));
  const y = below ? bottom + GAP : anchor.top - GAP - tip.height;
  return { x, y, below };
}
