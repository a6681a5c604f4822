// The context menus of the calendar views: "Event actions" on an event, "Calendar actions" on an
// empty place. A view attaches them to its root; the secondary button opens them at the pointer,
// the context-menu key and Shift+F10 beside what has focus.
//
//   const menus = eventMenus();                            // in a component, from the contexts
//   <div {@attach menus.attach({ view: () => 'week', slot: () => cursorSlot })}>
import { getAppStore } from '../../backend/app-store-context';
import type { CalendarCalls, PlanView } from '../../core/calendar';
import { getCore } from '../../core/core-context';
import type { Day, TimeCalls } from '../../core/time';
import { getMenuHost, type MenuHost, type MenuTarget } from '../../overlays/menus';
import { getSheetHost, type SheetHost } from '../../overlays/sheets/sheet-host.svelte';
import { clockText } from '../../plan/grid-geometry';
import { getRouterContext } from '../../router';
import { getRecordDeletion, type RecordDeletion } from '../delete/record-deletion';
import {
  CALENDAR_ACTIONS_LABEL,
  calendarActionItems,
  type CalendarPlace,
} from './calendar-actions';
import { EVENT_ACTIONS_LABEL, eventActionItems } from './event-actions';
import { placeAtPointer, placeOfFocus, type MenuSpot, type SlotOf } from './menu-places';

export interface EventMenuDeps {
  readonly menus: Pick<MenuHost, 'open'>;
  readonly sheets: Pick<SheetHost, 'open'>;
  readonly calendar: Pick<CalendarCalls, 'eventView' | 'route'>;
  readonly time: Pick<TimeCalls, 'addMinutes'>;
  readonly deletion: Pick<RecordDeletion, 'deleteFromMenu'>;
  go(location: string): void;
  today(): Day;
}

// What a view tells the menus about itself.
export interface MenuView {
  // The plan view "Go to today" keeps; views without empty places (the agenda) give none.
  view?: () => PlanView;
  // The time grid's slot cursor, for the keyboard.
  slot?: SlotOf;
}

// The events made here; only they are deleted from the menu.
const LOCAL_SOURCE = 'atrium';
// A new event from the menu lasts an hour.
const NEW_EVENT_MINUTES = 60;

export class EventMenus {
  readonly #deps: EventMenuDeps;

  constructor(deps: EventMenuDeps) {
    this.#deps = deps;
  }

  // "Event actions" for the event; nothing for an event that is gone.
  openEvent(id: string, at: MenuTarget, onClose?: () => void): boolean {
    const deps = this.#deps;
    const event = deps.calendar.eventView(id);
    if (!event) return false;
    const items = eventActionItems(event.source === LOCAL_SOURCE, {
      open: () => deps.sheets.open('event', { id: id.replace(/^item:/, '') }),
      showDay: () => deps.go(deps.calendar.route('day', event.start.slice(0, 10))),
      duplicate: () => deps.sheets.open('event', { new: '1', copy: id }),
      remove: () => void deps.deletion.deleteFromMenu(id),
    });
    deps.menus.open(at, items, { label: EVENT_ACTIONS_LABEL, onClose });
    return true;
  }

  // "Calendar actions" for a day, or a minute of it in a time column.
  openPlace(place: CalendarPlace, view: PlanView, at: MenuTarget, onClose?: () => void): void {
    const deps = this.#deps;
    const { day } = place;
    const items = calendarActionItems(place, {
      newTimed: (minute) => deps.sheets.open('event', this.#timedArgs(day, minute)),
      newAllDay: () => deps.sheets.open('event', { new: '1', date: day, allDay: '1' }),
      showDay: () => deps.go(deps.calendar.route('day', day)),
      showWeek: () => deps.go(deps.calendar.route('week', day)),
      goToday: () => deps.go(deps.calendar.route(view, deps.today())),
    });
    deps.menus.open(at, items, { label: CALENDAR_ACTIONS_LABEL, onClose });
  }

  // The creation form's arguments for an hour from the minute (past midnight it ends the next day).
  #timedArgs(day: Day, minute: number): Record<string, string> {
    const start = `${day}T${clockText(minute)}:00`;
    const end = this.#deps.time.addMinutes(start, NEW_EVENT_MINUTES);
    return {
      new: '1',
      date: day,
      time: clockText(minute),
      end: end.slice(11, 16),
      endDate: end.slice(0, 10),
    };
  }

  // Listens on a view's root for the secondary button and the context-menu keys.
  attach(view: MenuView = {}): (root: HTMLElement) => () => void {
    return (root) => {
      const pointer = (event: MouseEvent) => {
        if (
          this.#open(placeAtPointer(event.target, { x: event.clientX, y: event.clientY }), view)
        ) {
          event.preventDefault();
        }
      };
      const key = (event: KeyboardEvent) => {
        const menuKey = event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey);
        if (!menuKey || event.altKey || event.ctrlKey || event.metaKey) return;
        const focused = event.target;
        const spot = placeOfFocus(focused, {
          fallbackDay: (days) => (days.includes(this.#deps.today()) ? this.#deps.today() : days[0]),
          slot: view.slot,
        });
        // Opened at a point, the menu does not hand focus back by itself.
        const back = () => {
          if (focused instanceof HTMLElement && focused.isConnected) {
            focused.focus({ preventScroll: true });
          }
        };
        if (!this.#open(spot, view, back)) return;
        event.preventDefault();
        event.stopPropagation();
      };
      root.addEventListener('contextmenu', pointer);
      root.addEventListener('keydown', key);
      return () => {
        root.removeEventListener('contextmenu', pointer);
        root.removeEventListener('keydown', key);
      };
    };
  }

  #open(spot: MenuSpot | undefined, view: MenuView, onClose?: () => void): boolean {
    if (!spot) return false;
    if (spot.kind === 'event') return this.openEvent(spot.id, spot.at, onClose);
    if (!view.view) return false;
    this.openPlace(spot.place, view.view(), spot.at, onClose);
    return true;
  }
}

// The menus over the workspace's hosts, for a view inside the workspace.
export function eventMenus(): EventMenus {
  const core = getCore();
  const store = getAppStore();
  const router = getRouterContext();
  return new EventMenus({
    menus: getMenuHost(),
    sheets: getSheetHost(),
    calendar: core.calendar,
    time: core.time,
    deletion: getRecordDeletion(),
    go: (location) => router.go(location),
    today: () => store.today,
  });
}
