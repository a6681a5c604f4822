// Dragging a rail tool into another place: a press becomes a drag after 8 px, the drop area is
// the group under the pointer (its box widened by 12 px each side), the insertion point the
// first tool whose middle lies below the pointer, and the drop line is drawn there.
//
//   drag.press('search', x, y);  drag.move(x, y, measure);  drag.release();  // → the move
import type { RailArea } from './rail-order';

export const DRAG_THRESHOLD = 8;
const GROUP_SLACK = 12;
// The click that follows a drag is not a click.
export const CLICK_SUPPRESS_MS = 350;

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface GroupLayout {
  area: RailArea;
  box: Box;
  tools: { id: string; box: Box }[];
}

export interface DropTarget {
  area: RailArea;
  before: string | undefined;
  line: { left: number; top: number; width: number };
}

export interface RailMove {
  tool: string;
  area: RailArea;
  before: string | undefined;
}

export class RailDrag {
  // The tool being dragged once the threshold is passed; the pointer for the floating copy.
  dragging = $state.raw<string | null>(null);
  pointer = $state.raw<{ x: number; y: number } | null>(null);
  target = $state.raw<DropTarget | null>(null);
  #press: { tool: string; x: number; y: number } | null = null;
  #suppressUntil = 0;

  press(tool: string, x: number, y: number): void {
    this.#press = { tool, x, y };
  }

  // Answers whether this move started the drag (the rail then captures the pointer).
  move(x: number, y: number, groups: () => GroupLayout[]): boolean {
    const press = this.#press;
    if (!press) return false;
    let started = false;
    if (this.dragging === null) {
      if (Math.hypot(x - press.x, y - press.y) < DRAG_THRESHOLD) return false;
      this.dragging = press.tool;
      started = true;
    }
    this.pointer = { x, y };
    this.target = dropTarget(groups(), press.tool, x, y);
    return started;
  }

  // Ends the press: the move to make, if a drag ended over a drop target.
  release(now: number): RailMove | null {
    const dragged = this.dragging;
    const target = this.target;
    this.#end();
    if (dragged === null) return null;
    this.#suppressUntil = now + CLICK_SUPPRESS_MS;
    return target ? { tool: dragged, area: target.area, before: target.before } : null;
  }

  // Escape, pointer cancel, loss of focus: no move.
  cancel(): void {
    this.#end();
  }

  suppressesClick(now: number): boolean {
    return now < this.#suppressUntil;
  }

  #end(): void {
    this.#press = null;
    this.dragging = null;
    this.pointer = null;
    this.target = null;
  }
}

export function dropTarget(
  groups: GroupLayout[],
  dragged: string,
  x: number,
  y: number,
): DropTarget | null {
  const group = groups.find(
    ({ box }) =>
      x >= box.left - GROUP_SLACK &&
      x <= box.right + GROUP_SLACK &&
      y >= box.top &&
      y <= box.bottom,
  );
  if (!group) return null;
  const tools = group.tools.filter((tool) => tool.id !== dragged);
  const next = tools.find(({ box }) => (box.top + box.bottom) / 2 > y);
  const left = group.box.left + 8;
  const width = group.box.right - group.box.left - 16;
  let top: number;
  if (next) top = next.box.top - 2;
  else if (tools.length > 0) top = tools[tools.length - 1]!.box.bottom + 2;
  else top = group.area === 'top' ? group.box.top + 4 : group.box.bottom - 4;
  return { area: group.area, before: next?.id, line: { left, top, width } };
}
