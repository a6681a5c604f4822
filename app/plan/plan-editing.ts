// The changes the grid's gestures make: a dropped or resized event becomes `event.edit`, a
// ghost with its draft becomes a new event (through the shared routine that shows a hidden
// calendar), and each is followed by the grid's own toast and a flash of the item where it lands.
//
//   const editing = new PlanEditing(deps);
//   editing.itemOf(entry);                      // what a press on the entry drags
//   await editing.drop(item, { kind: 'timed', day, span }, box);
//   await editing.create(ghost, draft, { openAfter: false });
import type { CalendarCalls, DayEntry } from '../core/calendar';
import type { Day, TimeCalls } from '../core/time';
import type { Write } from '../backend/write';
import type { EventRoutines } from '../calendar/event-routines';
import type { ToastOptions } from '../overlays/toasts/toasts.svelte';
import type { CreateDraft } from './create-draft.svelte';
import type { Ghost } from './create-ghost.svelte';
import type { DraggedItem, DropResult } from './event-drag.svelte';
import { clockText, MINUTES_PER_DAY, minuteOfClock } from './grid-geometry';
import { changedText, createdText, movedText, type ToastText } from './gesture-labels';

export interface PlanEditingDeps {
  readonly calendar: Pick<CalendarCalls, 'eventView'>;
  readonly time: Pick<TimeCalls, 'addDays' | 'daysBetween' | 'relativeDay' | 'spanLabel'>;
  readonly routines: Pick<EventRoutines, 'create' | 'createdToast' | 'flash'>;
  readonly write: Write;
  toast(text: string, options?: ToastOptions): unknown;
  today(): Day;
  // Opens the new event's sheet (Ctrl+Enter in the popover).
  openEvent(id: string): void;
  // The source of an event only its source may change; none for the user's own.
  sourceOf(id: string): string | undefined;
}

// A day and a minute of it as a stored date-time; 24:00 and later roll into the next day.
export function dateTimeOf(time: Pick<TimeCalls, 'addDays'>, day: Day, minute: number): string {
  if (minute < MINUTES_PER_DAY) return `${day}T${clockText(minute)}:00`;
  return `${time.addDays(day, 1)}T${clockText(minute - MINUTES_PER_DAY)}:00`;
}

// The source of the events made here, the only ones the grid may change.
const LOCAL_SOURCE = 'atrium';

export class PlanEditing {
  readonly #deps: PlanEditingDeps;

  constructor(deps: PlanEditingDeps) {
    this.#deps = deps;
  }

  // What a press on a drawn entry drags: the entry's part of the day and the days the whole
  // event covers. None when the event is gone.
  itemOf(entry: DayEntry): DraggedItem | undefined {
    const { calendar, time } = this.#deps;
    const event = calendar.eventView(entry.id);
    if (!event) return undefined;
    const first = event.start.slice(0, 10);
    const endDay = event.end.slice(0, 10);
    // A timed event ending at midnight does not reach into its end day.
    const endsAtMidnight = !event.allDay && event.end.slice(11, 16) === '00:00';
    const days = event.allDay
      ? Math.max(1, time.daysBetween(first, endDay))
      : time.daysBetween(first, endDay) + (endsAtMidnight && endDay > first ? 0 : 1);
    return {
      id: entry.id,
      title: entry.title,
      allDay: entry.allDay,
      day: entry.allDay ? first : entry.date,
      start: entry.start ? minuteOfClock(entry.start) : 0,
      end: entry.end ? minuteOfClock(entry.end) : MINUTES_PER_DAY,
      days,
      source: this.#deps.sourceOf(entry.id) ?? LOCAL_SOURCE,
    };
  }

  // Runs what a release asked for; `from` is the item's box before it, for the glide.
  async drop(item: DraggedItem, result: DropResult, from?: DOMRect): Promise<void> {
    const deps = this.#deps;
    if (result.kind === 'none') return;
    if (result.kind === 'refused') {
      deps.toast(result.text);
      return;
    }
    let fields: Record<string, unknown>;
    let text: ToastText;
    if (result.kind === 'timed') {
      const { day, span } = result;
      fields = {
        start: dateTimeOf(deps.time, day, span.start),
        end: dateTimeOf(deps.time, day, span.end),
        allDay: false,
      };
      text = movedText(deps.time, deps.today(), item.title, day, span);
    } else if (result.kind === 'all-day') {
      const length = item.allDay ? Math.max(1, item.days) : 1;
      fields = { start: result.day, end: deps.time.addDays(result.day, length), allDay: true };
      text = movedText(deps.time, deps.today(), item.title, result.day);
    } else {
      fields = { end: dateTimeOf(deps.time, item.day, result.end) };
      text = changedText(item.title, { start: item.start, end: result.end });
    }
    const done = await deps.write('event.edit', { id: item.id, fields }, { quiet: true });
    if (!done) return;
    deps.toast(text.text, { name: text.name, undoTx: done.undoable ? done.txId : undefined });
    await deps.routines.flash(item.id, from);
  }

  // Creates the ghost's event from the draft; a failure stays in the draft for the popover.
  // Resolves true once created.
  async create(ghost: Ghost, draft: CreateDraft, openAfter: boolean): Promise<boolean> {
    const deps = this.#deps;
    if (draft.busy) return false;
    draft.busy = true;
    draft.error = '';
    const fields = draft.fieldsFor(ghost);
    const title = draft.title;
    const created = await deps.routines.create(
      'event.create',
      { fields },
      { quiet: true, onError: (error) => (draft.error = error.message) },
    );
    draft.busy = false;
    if (!created) return false;
    const text = createdText(
      deps.time,
      deps.today(),
      title,
      ghost.allDay
        ? { first: ghost.first, last: ghost.last }
        : { day: ghost.day, span: ghost.span },
    );
    deps.routines.createdToast(created.result, created.id, text.text, text.name);
    if (openAfter) deps.openEvent(created.id);
    else void deps.routines.flash(created.id);
    return true;
  }
}
