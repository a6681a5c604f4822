// The month grid's pointer: pressing in the empty part of a day cell and moving 4 px draws an
// all-day creation band from cell to cell (across weeks), and releasing opens the create popover.
// Rows, day numbers and "more" buttons keep their presses; phones draw no bands.
//
//   const detach = monthPointer(gridElement, flow, { phone: () => store.phone });
import type { Day } from '../../core/time';
import type { CreateFlow } from '../create-flow.svelte';
import type { Point } from '../grid-gestures';

export interface MonthPointerHost {
  phone(): boolean;
  // The pointer's position, for the band's floating label.
  moved(point: Point | undefined): void;
}

// The day cell under the point, or the nearest one when the pointer left the grid.
export function cellAt(
  cells: readonly { day: Day; box: DOMRect }[],
  point: Point,
): Day | undefined {
  let best: { day: Day; distance: number } | undefined;
  for (const { day, box } of cells) {
    const dx = Math.max(box.left - point.x, 0, point.x - box.right);
    const dy = Math.max(box.top - point.y, 0, point.y - box.bottom);
    const distance = Math.hypot(dx, dy);
    if (distance === 0) return day;
    if (!best || distance < best.distance) best = { day, distance };
  }
  return best?.day;
}

export function monthPointer(
  root: HTMLElement,
  flow: CreateFlow,
  host: MonthPointerHost,
): () => void {
  let ending: (() => void) | undefined;
  const detachFlow = flow.attach();

  const press = (event: PointerEvent) => {
    const target = event.target;
    if (!(target instanceof Element) || event.button !== 0 || ending) return;
    if (event.pointerType === 'touch' || host.phone()) return;
    if (target.closest('button, a')) return;
    const day = target.closest<HTMLElement>('[data-month-day]')?.dataset.monthDay;
    if (day === undefined) return;
    event.preventDefault();
    const cells = [...root.querySelectorAll<HTMLElement>('[data-month-day]')].map((cell) => ({
      day: cell.dataset.monthDay ?? '',
      box: cell.getBoundingClientRect(),
    }));
    flow.ghost.pressAllDay({ x: event.clientX, y: event.clientY }, day);
    let frame: number | undefined;
    let latest: Point | undefined;
    const follow = () => {
      frame = undefined;
      if (!latest) return;
      flow.ghost.moveAllDay(latest, cellAt(cells, latest));
      host.moved(flow.ghost.drawing ? latest : undefined);
    };
    const move = (next: PointerEvent) => {
      latest = { x: next.clientX, y: next.clientY };
      frame ??= requestAnimationFrame(follow);
    };
    const up = () => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      follow();
      end();
      flow.ghost.release();
    };
    const cancel = () => {
      end();
      flow.ghost.cancel();
    };
    const escape = (key: KeyboardEvent) => {
      if (key.key !== 'Escape') return;
      key.preventDefault();
      key.stopPropagation();
      cancel();
    };
    const end = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('pointercancel', cancel);
      window.removeEventListener('keydown', escape, true);
      if (frame !== undefined) cancelAnimationFrame(frame);
      host.moved(undefined);
      ending = undefined;
    };
    ending = end;
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
    window.addEventListener('pointercancel', cancel);
    window.addEventListener('keydown', escape, true);
  };

  root.addEventListener('pointerdown', press);
  return () => {
    ending?.();
    detachFlow();
    root.removeEventListener('pointerdown', press);
  };
}
