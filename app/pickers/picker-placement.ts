// Where a picker's panel goes: beside its anchor by the floating-panel rule, or, without an
// anchor, near the top of the window's middle. The day picker is narrower than the month picker;
// neither is wider than the window allows nor taller than 70 % of it.
import { EDGE, placePanel, type AnchorBox, type Viewport } from '../overlays/placement';

export const DAY_PICKER_WIDTH = 288;
export const MONTH_PICKER_WIDTH = 320;
export const MAX_HEIGHT_SHARE = 0.7;
// Half the month picker's width left of the middle, so a centred picker looks centred.
const FALLBACK_HALF_WIDTH = 160;
const FALLBACK_TOP_SHARE = 0.2;

export interface PickerPlacement {
  x: number;
  y: number;
  width: number;
  maxHeight: number;
}

export function pickerWidth(month: boolean | undefined): number {
  return month ? MONTH_PICKER_WIDTH : DAY_PICKER_WIDTH;
}

export function placePicker(
  anchor: AnchorBox | undefined,
  width: number,
  fullHeight: number,
  viewport: Viewport,
): PickerPlacement {
  const cap = viewport.innerHeight * MAX_HEIGHT_SHARE;
  const fitted = Math.min(width, viewport.innerWidth - 2 * EDGE);
  const point = anchor
    ? undefined
    : {
        x: viewport.innerWidth / 2 - FALLBACK_HALF_WIDTH,
        y: viewport.innerHeight * FALLBACK_TOP_SHARE,
      };
  const placed = placePanel(
    { anchor, point, width: fitted, height: Math.min(fullHeight, cap) },
    viewport,
  );
  return { x: placed.x, y: placed.y, width: fitted, maxHeight: Math.min(placed.maxHeight, cap) };
}
