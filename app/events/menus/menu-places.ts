// What a secondary click or the context-menu key lands on in a calendar view, read from the
// marks the views put on their elements: an event (`data-event-id`), a time column
// (`data-column-day`), an all-day cell (`data-all-day`), a day head (`data-head-day`), a month
// cell (`data-month-day`); the time grid's scroll area (`data-time-scroll`) from the keyboard.
//
//   placeAtPointer(event.target, { x: event.clientX, y: event.clientY })
//   // { kind: 'calendar', place: { day: '2026-02-05', minute: 615 }, point }
import type { Day } from '../../core/time';
import { isTextField } from '../../keys/text-field';
import { minuteAt, MINUTES_PER_DAY, SLOT_MINUTES } from '../../plan/grid-geometry';
import { floorTo, LAST_SLOT_START, type Point } from '../../plan/grid-gestures';
import type { CalendarPlace } from './calendar-actions';

// Where the keyboard's menu proposes a new event when no slot is chosen.
export const KEYBOARD_MINUTE = 9 * 60;

// A menu of an event or of a place, opened beside an element (from the keyboard, focus goes
// back there) or at a point.
export type MenuSpot =
  | { kind: 'event'; id: string; at: HTMLElement | Point }
  | { kind: 'calendar'; place: CalendarPlace; at: HTMLElement | Point };

// Presses that keep the platform's own menu, or belong to an open menu or popover.
const OWN_MENUS = '[role="menu"], [role="dialog"], [role="alertdialog"]';

function elementOf(target: EventTarget | null): Element | undefined {
  return target instanceof Element ? target : undefined;
}

function excluded(element: Element): boolean {
  return isTextField(element) || element.closest(OWN_MENUS) !== null;
}

// The slot under `y` in a time column: floored to 15 minutes, 00:00–23:45.
export function slotAt(column: DOMRect, y: number): number {
  const hour = column.height / (MINUTES_PER_DAY / 60);
  if (hour <= 0) return 0;
  return Math.min(LAST_SLOT_START, floorTo(minuteAt(y - column.top, hour), SLOT_MINUTES));
}

function dayMark(element: Element): Day | undefined {
  const marked = element.closest<HTMLElement>('[data-all-day], [data-head-day], [data-month-day]');
  if (!marked) return undefined;
  const { allDay, headDay, monthDay } = marked.dataset;
  return allDay ?? headDay ?? monthDay;
}

export function placeAtPointer(target: EventTarget | null, point: Point): MenuSpot | undefined {
  const element = elementOf(target);
  if (!element || excluded(element)) return undefined;
  const item = element.closest<HTMLElement>('[data-event-id]');
  if (item?.dataset.eventId) return { kind: 'event', id: item.dataset.eventId, at: point };
  const column = element.closest<HTMLElement>('[data-column-day]');
  if (column?.dataset.columnDay) {
    const minute = slotAt(column.getBoundingClientRect(), point.y);
    return { kind: 'calendar', place: { day: column.dataset.columnDay, minute }, at: point };
  }
  const day = dayMark(element);
  return day ? { kind: 'calendar', place: { day }, at: point } : undefined;
}

// The keyboard's slot on the time grid, when it has one.
export type SlotOf = () => { day: Day; minute: number } | undefined;

export interface FocusPlaces {
  // The day a time grid proposes when its slot cursor has none.
  fallbackDay(days: readonly Day[]): Day | undefined;
  slot?: SlotOf;
}

export function placeOfFocus(
  target: EventTarget | null,
  places: FocusPlaces,
): MenuSpot | undefined {
  const element = elementOf(target);
  if (!(element instanceof HTMLElement) || excluded(element)) return undefined;
  const item = element.closest<HTMLElement>('[data-event-id]');
  if (item?.dataset.eventId) return { kind: 'event', id: item.dataset.eventId, at: item };
  if (element.matches('[data-time-scroll]')) return timeSlotSpot(element, places);
  const day = dayMark(element);
  return day ? { kind: 'calendar', place: { day }, at: element } : undefined;
}

// The time grid from the keyboard: its slot cursor, else 09:00; the menu opens at that slot,
// kept inside the visible part of the grid.
function timeSlotSpot(area: HTMLElement, places: FocusPlaces): MenuSpot | undefined {
  const columns = [...area.querySelectorAll<HTMLElement>('[data-column-day]')];
  const days = columns.map((column) => column.dataset.columnDay ?? '');
  const slot = places.slot?.();
  const day = slot?.day ?? places.fallbackDay(days);
  const column = columns[days.indexOf(day ?? '')];
  if (day === undefined || !column) return undefined;
  const minute = slot?.minute ?? KEYBOARD_MINUTE;
  const box = column.getBoundingClientRect();
  const visible = area.getBoundingClientRect();
  const y = box.top + (box.height * minute) / MINUTES_PER_DAY;
  const at = { x: box.left, y: Math.min(visible.bottom, Math.max(visible.top, y)) };
  return { kind: 'calendar', place: { day, minute }, at };
}
