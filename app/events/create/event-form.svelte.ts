// The creation form of a new (or duplicated) event: what it holds, every change the user makes
// to it, and creating the event. Days, clocks, lengths, typed text and attendees are all read
// and computed by the core; the form keeps the values and says what the user did.
//
//   const form = new EventForm(deps, { new: '1', date: '2026-02-04' });
//   form.setStartClock('11:00');      // the end moves along: the length stays
//   form.repeat.setFrequency('weekly');
//   await form.submit();              // the event (or series) exists and its sheet opens
import type { CalendarCalls, CalendarEntry, EventTemplate } from '../../core/calendar';
import type { EventTime, TimeCalls } from '../../core/time';
import type { EventRoutines } from '../../calendar/event-routines';
import type { SheetArgs } from '../../overlays/sheets/sheet-address';
import { toastTitle, UNTITLED_EVENT } from '../../plan/gesture-labels';
import { initialValues, type FormClock, type FormValues, type InitialCore } from './initial-values';
import { ReminderOffsets } from './reminder-offsets.svelte';
import { isFrequency, RepeatFields } from './repeat-fields.svelte';

export interface EventFormCore extends InitialCore {
  readonly time: InitialCore['time'] &
    Pick<
      TimeCalls,
      | 'buildEventTime'
      | 'moveEventTime'
      | 'setAllDay'
      | 'parseClock'
      | 'parseEventText'
      | 'parseLocal'
      | 'daysBetween'
    >;
  readonly calendar: InitialCore['calendar'] &
    Pick<CalendarCalls, 'parseAttendees' | 'seriesDates'>;
}

export interface EventFormDeps {
  readonly core: EventFormCore;
  readonly clock: FormClock;
  readonly routines: Pick<EventRoutines, 'create' | 'createdToast'>;
  // A fresh identity token for the new event.
  newId(): string;
  // Opens the new event's sheet.
  opened(id: string): void;
}

// The part of the form a message is about.
export type FormPart = 'time' | 'attendees' | 'quick' | 'create';

// What a discarded form leaves behind, to be restored as it was.
export interface FormDraft {
  values: FormValues;
  quick: string;
  template: string;
}

export const COPY_GONE = 'The original event is no longer available.';
export const CREATE_FAILED = 'Could not create the event.';
export const TEXT_NOT_READ = 'Could not interpret the event.';
export const INVALID_RANGE = 'Choose a valid time range';
// The lengths offered as buttons, in minutes.
export const LENGTHS: readonly number[] = [15, 30, 60, 120];

const MORNING = '09:00';
const MORNING_END = '10:00';
const MINUTE_MS = 60_000;
const MINUTES_PER_DAY = 1440;

type Fields = Omit<FormValues, 'offsets' | 'repeat'>;

// "45m", "1h", "1h 30m".
export function lengthText(minutes: number): string {
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return [hours > 0 ? `${hours}h` : '', rest > 0 ? `${rest}m` : ''].filter(Boolean).join(' ');
}

function isDraft(draft: unknown): draft is FormDraft {
  if (typeof draft !== 'object' || draft === null) return false;
  const { values, quick, template } = draft as Partial<FormDraft>;
  return typeof values === 'object' && typeof quick === 'string' && typeof template === 'string';
}

export class EventForm {
  readonly reminders: ReminderOffsets;
  readonly repeat: RepeatFields;
  readonly #deps: EventFormDeps;
  #fields = $state.raw<Fields>() as Fields;
  #quick = $state('');
  #template = $state('');
  #error = $state.raw<{ part: FormPart; text: string } | null>(null);
  #busy = $state(false);
  #done = $state(false);
  readonly #copy: string | undefined;
  readonly #initial: string;
  // Whether the parts that start folded had something in them when the form opened.
  readonly prefilled: { attendees: boolean; notes: boolean };

  constructor(deps: EventFormDeps, args: SheetArgs, draft?: unknown) {
    this.#deps = deps;
    const initial = initialValues(deps.core, args, deps.clock);
    const { offsets, repeat, ...fields } = initial.values;
    this.#fields = fields;
    this.#copy = initial.copy;
    this.reminders = new ReminderOffsets(offsets);
    this.repeat = new RepeatFields(
      deps.core,
      () => this.#fields.startDay,
      () => deps.clock.today(),
      repeat,
    );
    this.#initial = JSON.stringify(this.snapshot());
    this.prefilled = {
      attendees: fields.attendees !== '',
      notes: initial.copyFound && (fields.location !== '' || fields.description !== ''),
    };
    if (isDraft(draft)) this.restore(draft);
  }

  get duplicate(): boolean {
    return this.#copy !== undefined;
  }

  get title(): string {
    return this.#fields.title;
  }
  set title(title: string) {
    this.#set({ title });
  }

  get calendar(): string {
    return this.#fields.calendar;
  }
  set calendar(calendar: string) {
    this.#set({ calendar });
  }

  get location(): string {
    return this.#fields.location;
  }
  set location(location: string) {
    this.#set({ location });
  }

  get description(): string {
    return this.#fields.description;
  }
  set description(description: string) {
    this.#set({ description });
  }

  get attendees(): string {
    return this.#fields.attendees;
  }
  set attendees(attendees: string) {
    this.#set({ attendees });
  }

  get quick(): string {
    return this.#quick;
  }
  set quick(text: string) {
    this.#quick = text;
  }

  get template(): string {
    return this.#template;
  }

  get startDay(): string {
    return this.#fields.startDay;
  }
  get lastDay(): string {
    return this.#fields.lastDay;
  }
  get allDay(): boolean {
    return this.#fields.allDay;
  }
  get startClock(): string {
    return this.#fields.startClock;
  }
  get endClock(): string {
    return this.#fields.endClock;
  }

  get busy(): boolean {
    return this.#busy;
  }

  // The message of the last failure and the part it is about.
  errorFor(part: FormPart): string {
    return this.#error?.part === part ? this.#error.text : '';
  }

  // The calendars a new event can go into: the local ones.
  get calendars(): CalendarEntry[] {
    return this.#deps.core.calendar
      .catalog()
      .calendars.filter((entry) => entry.source.kind === 'local');
  }

  get templates(): readonly EventTemplate[] {
    return this.#deps.core.calendar.catalog().templates;
  }

  get canSubmit(): boolean {
    const { time } = this.#deps.core;
    return time.isValidDay(this.#fields.startDay) && time.isValidDay(this.#fields.lastDay);
  }

  get dirty(): boolean {
    return !this.#done && JSON.stringify(this.snapshot()) !== this.#initial;
  }

  snapshot(): FormDraft {
    return {
      values: { ...this.#fields, offsets: [...this.reminders.list], repeat: this.repeat.values },
      quick: this.#quick,
      template: this.#template,
    };
  }

  restore(draft: FormDraft): void {
    const { offsets, repeat, ...fields } = draft.values;
    this.#fields = fields;
    this.reminders.replace(offsets);
    this.repeat.restore(repeat);
    this.#quick = draft.quick;
    this.#template = draft.template;
  }

  // The length in minutes (in days × 1440 for an all-day event); none when the values do not
  // make an event.
  get length(): number | undefined {
    const built = this.#built();
    if (!built) return undefined;
    const { time } = this.#deps.core;
    if (built.allDay) return time.daysBetween(built.start, built.end) * MINUTES_PER_DAY;
    return Math.round((time.parseLocal(built.end) - time.parseLocal(built.start)) / MINUTE_MS);
  }

  // "1h 30m", "3 days", or why there is no length.
  get lengthText(): string {
    const length = this.length;
    if (length === undefined) return INVALID_RANGE;
    if (this.#fields.allDay) {
      const days = length / MINUTES_PER_DAY;
      return days === 1 ? '1 day' : `${days} days`;
    }
    return lengthText(length);
  }

  // A new start day moves the event, keeping its length.
  setStartDay(day: string): void {
    this.#moveStart(day, this.#fields.startClock);
  }

  // A typed start clock moves the event, keeping its length; unreadable text changes nothing.
  setStartClock(text: string): void {
    const clock = this.#deps.core.time.parseClock(text);
    if (clock) this.#moveStart(this.#fields.startDay, clock);
  }

  setLastDay(lastDay: string): void {
    this.#set({ lastDay });
  }

  setEndClock(text: string): void {
    const endClock = this.#deps.core.time.parseClock(text);
    if (endClock) this.#set({ endClock });
  }

  setAllDay(allDay: boolean): void {
    const built = this.#built();
    const changed = built ? this.#deps.core.time.setAllDay(built, allDay) : undefined;
    if (changed && !('error' in changed)) this.#take(changed.time);
    else this.#set({ allDay });
  }

  // One of the length buttons: the end goes to the start plus that many minutes.
  setLength(minutes: number): void {
    const { time } = this.#deps.core;
    const { startDay, startClock } = this.#fields;
    if (!time.isValidDay(startDay) || time.parseClock(startClock) !== startClock) return;
    const end = time.addMinutes(`${startDay}T${startClock}`, minutes);
    this.#set({ lastDay: end.slice(0, 10), endClock: end.slice(11, 16) });
  }

  // Quick entry: the typed line read as an event fills the form.
  fillFromText(): void {
    const { time } = this.#deps.core;
    const { today, now } = this.#deps.clock;
    const base = time.isValidDay(this.#fields.startDay) ? this.#fields.startDay : today();
    const read = time.parseEventText(this.#quick, today(), base, now());
    if ('error' in read) {
      this.#error = { part: 'quick', text: read.error || TEXT_NOT_READ };
      return;
    }
    this.#error = null;
    const startDay = read.start.slice(0, 10);
    this.#set({
      title: read.title,
      startDay,
      allDay: read.allDay,
      lastDay: read.allDay ? time.addDays(read.end, -1) : read.end.slice(0, 10),
      startClock: read.allDay ? MORNING : read.start.slice(11, 16),
      endClock: read.allDay ? MORNING_END : read.end.slice(11, 16),
      // What the line does not mention stays as it was.
      ...(read.location ? { location: read.location } : {}),
    });
    if (read.offsets.length > 0) this.reminders.replace(read.offsets);
    if (isFrequency(read.repeat)) this.repeat.setFrequency(read.repeat);
    this.repeat.weekdayOfStart();
  }

  // A template: the same start day at its clock (or the whole day), its length, texts,
  // calendar and reminders; no repeat.
  applyTemplate(id: string): void {
    const template = this.templates.find((entry) => entry.id === id);
    this.#template = template ? id : '';
    if (!template) return;
    const { time } = this.#deps.core;
    const { startDay } = this.#fields;
    let when: Partial<Fields>;
    if (template.allDay) {
      const days = Math.max(1, Math.round(template.duration / MINUTES_PER_DAY));
      when = { allDay: true, lastDay: time.addDays(startDay, days - 1) };
    } else {
      const end = time.addMinutes(`${startDay}T${template.time}`, template.duration);
      when = {
        allDay: false,
        startClock: template.time,
        lastDay: end.slice(0, 10),
        endClock: end.slice(11, 16),
      };
    }
    const local = this.calendars.some((entry) => entry.id === template.calendar);
    this.#set({
      ...when,
      title: template.title,
      location: template.location,
      description: template.description,
      ...(local ? { calendar: template.calendar } : {}),
    });
    this.reminders.replace(template.offsets);
    this.repeat.setFrequency('');
  }

  // Creates the event (a series with a repeat), shows the created toast and opens its sheet.
  // A failure stays in the form. Resolves true once created.
  async submit(): Promise<boolean> {
    if (this.#busy || this.#done || !this.canSubmit) return false;
    const { core, routines } = this.#deps;
    if (this.#copy !== undefined && !core.calendar.eventView(this.#copy)) {
      return this.#fail('create', COPY_GONE);
    }
    const parsed = core.calendar.parseAttendees(this.#fields.attendees, []);
    if ('error' in parsed) return this.#fail('attendees', parsed.error);
    const built = this.#build();
    if ('error' in built) return this.#fail('time', built.error);

    const { calendar, allDay } = this.#fields;
    const title = this.#fields.title.trim() || UNTITLED_EVENT;
    const location = this.#fields.location.trim();
    const description = this.#fields.description.trim();
    const fields: Record<string, unknown> = {
      title,
      start: built.time.start,
      end: built.time.end,
      allDay,
      calendar,
      ...(location ? { location } : {}),
      ...(description ? { description } : {}),
    };
    const rule = this.repeat.rule;
    const args: Record<string, unknown> = {
      id: `item:${this.#deps.newId()}`,
      fields,
      offsets: [...this.reminders.list],
      attendeeEntries: parsed.entries,
      ...(rule ? { rule } : {}),
    };

    this.#error = null;
    this.#busy = true;
    let failure = '';
    const created = await routines.create(
      rule ? 'event.series.create' : 'event.local.create',
      args,
      { quiet: true, onError: (error) => (failure = error.message) },
    );
    this.#busy = false;
    if (!created) return this.#fail('create', failure || CREATE_FAILED);
    this.#done = true;
    const name = toastTitle(title);
    routines.createdToast(created.result, created.id, `Created ${name}`, name);
    this.#deps.opened(created.id);
    return true;
  }

  #fail(part: FormPart, text: string): false {
    this.#error = { part, text };
    return false;
  }

  #build(): ReturnType<TimeCalls['buildEventTime']> {
    const { startDay, lastDay, allDay, startClock, endClock } = this.#fields;
    return this.#deps.core.time.buildEventTime(startDay, lastDay, allDay, startClock, endClock);
  }

  #built(): EventTime | undefined {
    const built = this.#build();
    return 'error' in built ? undefined : built.time;
  }

  // The start goes to `day` at `clock`: the whole event moves when it makes one, else the two
  // values are set and a last day before the new start follows it.
  #moveStart(day: string, clock: string): void {
    const { time } = this.#deps.core;
    const before = this.#fields.startDay;
    const built = this.#built();
    if (built) {
      this.#take(time.moveEventTime(built, day, built.allDay ? undefined : clock));
    } else {
      const { lastDay } = this.#fields;
      const raise = time.isValidDay(day) && time.isValidDay(lastDay) && lastDay < day;
      this.#set({ startDay: day, startClock: clock, ...(raise ? { lastDay: day } : {}) });
    }
    this.repeat.startMoved(before, this.#fields.startDay);
  }

  // The form's days and clocks from an event time (an all-day one keeps the clocks it had).
  #take(value: EventTime): void {
    const { time } = this.#deps.core;
    if (value.allDay) {
      this.#set({
        allDay: true,
        startDay: value.start.slice(0, 10),
        lastDay: time.addDays(value.end, -1),
      });
      return;
    }
    this.#set({
      allDay: false,
      startDay: value.start.slice(0, 10),
      startClock: value.start.slice(11, 16),
      lastDay: value.end.slice(0, 10),
      endClock: value.end.slice(11, 16),
    });
  }

  #set(change: Partial<Fields>): void {
    this.#fields = { ...this.#fields, ...change };
  }
}
