// The event routines every calendar view shares: creating an event in a calendar that may be
// hidden (so a new event never vanishes from view), the toast that follows a creation with its
// "Show event", showing an event on its day, and flashing an event's item where it now stands.
//
//   const created = await routines.create('event.create', { fields }, { quiet: true });
//   if (created) routines.createdToast(created.result, created.id, 'Created Lunch · today 12:00');
//   await routines.showEvent('item:k1');       // its day view, scrolled to it, focused, flashed
import { getContext, setContext } from 'svelte';
import type { CalendarCalls } from '../core/calendar';
import type { BackendCalls } from '../core/backend';
import type { OpResult } from '../core/session';
import type { DispatchOptions } from '../backend/dispatcher';
import type { Write } from '../backend/write';
import type { ToastOptions } from '../overlays/toasts/toasts.svelte';

export const EVENT_GONE = 'This event is no longer in the calendar.';
export const SHOW_EVENT = 'Show event';
// How many settled frames "Show event" waits for the event's item to appear.
const SHOW_FRAMES = 60;
// The flash mark outlives the flash by this much, so the animation ends before it goes.
const FLASH_TAIL_MS = 50;
const FLASH_MS = 700;
const MOVE_MS = 160;
const MOVE_EASING = 'cubic-bezier(.23,1,.32,1)';
// Ten random bytes make an identity's token.
const ID_RANDOM_BYTES = 10;

export interface EventRoutineDeps {
  readonly calendar: Pick<CalendarCalls, 'catalog' | 'eventView'>;
  readonly backend: Pick<BackendCalls, 'withIds'>;
  readonly write: Write;
  toast(text: string, options?: ToastOptions): unknown;
  go(route: string): void;
  // The current address, to notice that the user went elsewhere meanwhile.
  location(): string;
  dayRoute(day: string): string;
  // Resolves once the view has drawn the latest state and one frame has passed.
  settled(): Promise<void>;
  reducedMotion(): boolean;
  // Where the items of the calendar grids live.
  root(): ParentNode;
}

export interface Created {
  result: OpResult;
  id: string;
}

// A drawn item of an event in any calendar grid.
export function eventItemSelector(id: string): string {
  return `[data-event-id="${CSS.escape(id)}"]`;
}

export class EventRoutines {
  readonly #deps: EventRoutineDeps;

  constructor(deps: EventRoutineDeps) {
    this.#deps = deps;
  }

  // Runs an event-creating operation; when its calendar (the fields' one, else the default) is
  // hidden, runs it inside `event.visible.create` so the calendar shows again with the event.
  // The new event's identity is chosen here, so the caller can show and flash it.
  async create(
    op: string,
    args: Record<string, unknown>,
    options: DispatchOptions = {},
  ): Promise<Created | undefined> {
    const { calendar, backend } = this.#deps;
    const random = crypto.getRandomValues(new Uint8Array(ID_RANDOM_BYTES));
    const filled = backend.withIds(op, args, Date.now(), random);
    const id = String(filled.id);
    const fields = (filled.fields ?? {}) as { calendar?: string };
    const catalog = calendar.catalog();
    const target = fields.calendar || catalog.defaultId;
    const hidden = catalog.calendars.find((entry) => entry.id === target)?.visible === false;
    const result = hidden
      ? await this.#deps.write('event.visible.create', { operation: op, args: filled }, options)
      : await this.#deps.write(op, filled, options);
    return result ? { result, id } : undefined;
  }

  // "Created …" with Undo while the change is undoable, and "Show event"; `name` is the part
  // of the text shown emphasised.
  createdToast(result: OpResult, id: string, text: string, name?: string): void {
    this.#deps.toast(text, {
      name,
      undoTx: result.undoable ? result.txId : undefined,
      action: { label: SHOW_EVENT, run: () => void this.showEvent(id) },
    });
  }

  // The event's day, its item scrolled to the top of its grid, focused and flashed. A calendar
  // hidden since is shown first; a deleted event only says so.
  async showEvent(id: string): Promise<void> {
    const deps = this.#deps;
    const event = deps.calendar.eventView(id);
    if (!event) {
      deps.toast(EVENT_GONE);
      return;
    }
    const shown = deps.calendar.catalog().calendars.find((entry) => entry.id === event.calendar);
    if (shown && !shown.visible) {
      const result = await deps.write(
        'calendar.local.edit',
        { id: event.calendar, visible: true },
        { quiet: true },
      );
      if (!result) return;
    }
    const route = deps.dayRoute(event.start.slice(0, 10));
    deps.go(route);
    for (let frame = 0; frame < SHOW_FRAMES; frame++) {
      await deps.settled();
      if (!deps.location().startsWith(route)) return;
      const item = deps.root().querySelector<HTMLElement>(eventItemSelector(id));
      if (!item) continue;
      scrollToTop(item);
      item.focus({ preventScroll: true });
      await this.flash(id);
      return;
    }
  }

  // Flashes the event's item; with the box it had before a change, it also glides from there.
  async flash(id: string, previous?: DOMRect): Promise<void> {
    await this.#deps.settled();
    const item = this.#deps.root().querySelector<HTMLElement>(eventItemSelector(id));
    if (!item) return;
    const reduced = this.#deps.reducedMotion();
    delete item.dataset.flash;
    void item.offsetWidth; // restarts the animation
    item.dataset.flash = '';
    setTimeout(() => delete item.dataset.flash, (reduced ? 0 : FLASH_MS) + FLASH_TAIL_MS);
    if (previous && !reduced) glide(item, previous);
  }
}

// Animates the item from its earlier box to where it stands, when it moved or changed size.
function glide(item: HTMLElement, previous: DOMRect): void {
  const now = item.getBoundingClientRect();
  if (now.width === 0 || now.height === 0) return;
  const dx = previous.left - now.left;
  const dy = previous.top - now.top;
  const sx = previous.width / now.width;
  const sy = previous.height / now.height;
  const moved = Math.abs(dx) >= 1 || Math.abs(dy) >= 1;
  const resized = Math.abs(sx - 1) >= 0.01 || Math.abs(sy - 1) >= 0.01;
  if (!moved && !resized) return;
  item.animate(
    [
      { transformOrigin: '0 0', transform: `translate(${dx}px, ${dy}px) scale(${sx}, ${sy})` },
      { transformOrigin: '0 0', transform: 'none' },
    ],
    { duration: MOVE_MS, easing: MOVE_EASING },
  );
}

// Puts the item at the top of the grid that scrolls it (an all-day chip has none).
function scrollToTop(item: HTMLElement): void {
  const scroller = item.closest<HTMLElement>('[data-time-scroll]');
  if (!scroller) return;
  scroller.scrollTop += item.getBoundingClientRect().top - scroller.getBoundingClientRect().top;
}

const KEY = Symbol('event routines');

export function setEventRoutines(routines: EventRoutines): EventRoutines {
  return setContext(KEY, routines);
}

export function getEventRoutines(): EventRoutines {
  const routines = getContext<EventRoutines | undefined>(KEY);
  if (!routines) throw new Error('the event routines are set by the workspace layout');
  return routines;
}
