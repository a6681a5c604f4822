// The rail's arrangement: which tools stand in the top and the bottom group, in what order.
// A stored order is trusted only as far as it is sound; anything else falls back to the
// defaults (or is completed with the tools it lacks).
//
//   normaliseRailOrder({ top: ['search'], bottom: ['lock'] })
//     → { top: ['new-tab', 'search', 'calendars', 'agenda'], bottom: ['theme', 'settings', 'lock'] }
//   moveRailTool(order, 'search', 'bottom')   → search at the end of the bottom group

export type RailArea = 'top' | 'bottom';

export interface RailOrder {
  top: string[];
  bottom: string[];
}

export const DEFAULT_RAIL_ORDER: Readonly<RailOrder> = Object.freeze({
  top: ['new-tab', 'search', 'calendars', 'agenda'],
  bottom: ['theme', 'settings', 'lock'],
});

// The lock tool has a fixed slot of its own at the foot of the rail.
export const FIXED_TOOL = 'lock';

export function defaultRailOrder(): RailOrder {
  return { top: [...DEFAULT_RAIL_ORDER.top], bottom: [...DEFAULT_RAIL_ORDER.bottom] };
}

export function normaliseRailOrder(stored: unknown): RailOrder {
  if (typeof stored !== 'object' || stored === null) return defaultRailOrder();
  const { top, bottom } = stored as Partial<Record<RailArea, unknown>>;
  if (!Array.isArray(top) || !Array.isArray(bottom)) return defaultRailOrder();
  const known = new Set([...DEFAULT_RAIL_ORDER.top, ...DEFAULT_RAIL_ORDER.bottom]);
  const seen = new Set<unknown>();
  for (const id of [...top, ...bottom]) {
    if (typeof id !== 'string' || !known.has(id) || seen.has(id)) return defaultRailOrder();
    seen.add(id);
  }
  const result: RailOrder = { top: [...(top as string[])], bottom: [...(bottom as string[])] };
  for (const area of ['top', 'bottom'] as const) {
    const defaults = DEFAULT_RAIL_ORDER[area];
    defaults.forEach((id, index) => {
      if (seen.has(id)) return;
      // Before the first default that follows it and is already in the area, else at the end.
      const next = defaults.slice(index + 1).find((later) => result[area].includes(later));
      const at = next === undefined ? result[area].length : result[area].indexOf(next);
      result[area].splice(at, 0, id);
      seen.add(id);
    });
  }
  return result;
}

// The tool moved into `area` just before `before` (at the end without one); an unknown tool,
// an unknown area or a move before itself leaves the order as it is.
export function moveRailTool(
  order: RailOrder,
  tool: string,
  area: string,
  before?: string,
): RailOrder {
  const present = order.top.includes(tool) || order.bottom.includes(tool);
  if (!present || (area !== 'top' && area !== 'bottom') || before === tool) return order;
  const next: RailOrder = {
    top: order.top.filter((id) => id !== tool),
    bottom: order.bottom.filter((id) => id !== tool),
  };
  const list = next[area];
  const at = before === undefined ? -1 : list.indexOf(before);
  list.splice(at < 0 ? list.length : at, 0, tool);
  return next;
}

export function areaOf(order: RailOrder, tool: string): RailArea | undefined {
  if (order.top.includes(tool)) return 'top';
  if (order.bottom.includes(tool)) return 'bottom';
  return undefined;
}

// The moves of the keyboard and the "Arrange rail" menu. Neighbours are the area's movable
// tools (the lock is never one).
export function stepRailTool(order: RailOrder, tool: string, direction: 'up' | 'down'): RailOrder {
  const area = areaOf(order, tool);
  if (!area || tool === FIXED_TOOL) return order;
  const movable = order[area].filter((id) => id !== FIXED_TOOL);
  const index = movable.indexOf(tool);
  if (direction === 'up') {
    return index <= 0 ? order : moveRailTool(order, tool, area, movable[index - 1]);
  }
  if (index >= movable.length - 1) return order;
  return moveRailTool(order, tool, area, movable[index + 2]);
}

export function otherArea(area: RailArea): RailArea {
  return area === 'top' ? 'bottom' : 'top';
}

// Whether the tool can move up (or down) within its area.
export function canStep(order: RailOrder, tool: string, direction: 'up' | 'down'): boolean {
  return stepRailTool(order, tool, direction) !== order;
}
