// What the create popover holds: the typed text (read by the core's quick add as it changes, so
// `#tags` and `@people` light up), the chosen calendar and the failure of the last attempt. It
// turns a ghost into the fields of `event.create`.
//
//   const draft = new CreateDraft(core, () => today);
//   draft.text = 'Budget #roof @ana';
//   draft.title;                              // 'Budget @ana': the context word goes
//   draft.fieldsFor({ allDay: false, day, span: { start: 600, end: 1440 } })
//     // { title, start: '…T10:00:00', end: '<next day>T00:00:00', allDay: false, … }
import type { CalendarCalls, CalendarEntry } from '../core/calendar';
import type { Day, QuickAdd, QuickAddChip, TimeCalls } from '../core/time';
import type { Ghost } from './create-ghost.svelte';
import { clockText, MINUTES_PER_DAY } from './grid-geometry';
import { UNTITLED_EVENT } from './gesture-labels';

export interface DraftCore {
  readonly calendar: Pick<CalendarCalls, 'quickAdd' | 'catalog'>;
  readonly time: Pick<TimeCalls, 'addDays'>;
}

// A run of the typed text; `kind` marks a recognised context or person word.
export interface TextRun {
  text: string;
  kind?: 'context' | 'person';
}

const MARKED = new Set<QuickAddChip['kind']>(['context', 'person']);

// The text cut into runs at the context and person chips, for drawing them highlighted in place.
export function textRuns(text: string, chips: readonly QuickAddChip[]): TextRun[] {
  const runs: TextRun[] = [];
  let at = 0;
  for (const chip of chips) {
    if (!MARKED.has(chip.kind) || chip.start < at) continue;
    if (chip.start > at) runs.push({ text: text.slice(at, chip.start) });
    runs.push({ text: text.slice(chip.start, chip.end), kind: chip.kind as TextRun['kind'] });
    at = chip.end;
  }
  if (at < text.length) runs.push({ text: text.slice(at) });
  return runs;
}

// The typed text without its recognised context words; person words stay.
export function titleOf(text: string, chips: readonly QuickAddChip[]): string {
  let title = '';
  let at = 0;
  for (const chip of chips) {
    if (chip.kind !== 'context' || chip.start < at) continue;
    title += text.slice(at, chip.start);
    at = chip.end;
  }
  title += text.slice(at);
  return title.replace(/\s+/g, ' ').trim();
}

export class CreateDraft {
  text = $state('');
  calendar = $state('');
  error = $state('');
  busy = $state(false);
  readonly #core: DraftCore;
  readonly #today: () => Day;

  constructor(core: DraftCore, today: () => Day) {
    this.#core = core;
    this.#today = today;
  }

  readonly #reading = $derived.by<QuickAdd | undefined>(() =>
    this.text.trim() === '' ? undefined : this.#core.calendar.quickAdd(this.text, this.#today()),
  );

  // A fresh draft in the default calendar (or the one given).
  reset(calendar?: string): void {
    this.text = '';
    this.error = '';
    this.busy = false;
    this.calendar = calendar ?? this.#core.calendar.catalog().defaultId;
  }

  get runs(): TextRun[] {
    const reading = this.#reading;
    return reading ? textRuns(this.text, reading.chips) : [{ text: this.text }];
  }

  get context(): string | undefined {
    return this.#reading?.context;
  }

  get people(): readonly string[] {
    return this.#reading?.people ?? [];
  }

  // The title as typed so far (for "More options…"), without its context words.
  get typedTitle(): string {
    const reading = this.#reading;
    return reading ? titleOf(this.text, reading.chips) : this.text.trim();
  }

  get title(): string {
    return this.typedTitle || UNTITLED_EVENT;
  }

  get hasText(): boolean {
    return this.text.trim() !== '';
  }

  // The calendars an event can be created in: the local ones.
  localCalendars(): CalendarEntry[] {
    return this.#core.calendar.catalog().calendars.filter((entry) => entry.source.kind === 'local');
  }

  // `event.create`'s fields for the ghost: a timed end at 24:00 or later rolls into the next
  // day, and all-day days end the day after the last.
  fieldsFor(ghost: Ghost): Record<string, unknown> {
    const { time } = this.#core;
    const when = ghost.allDay
      ? { start: ghost.first, end: time.addDays(ghost.last, 1), allDay: true }
      : {
          start: `${ghost.day}T${clockText(ghost.span.start)}:00`,
          end: endOf(time, ghost.day, ghost.span.end),
          allDay: false,
        };
    const fields: Record<string, unknown> = { title: this.title, ...when, calendar: this.calendar };
    if (this.people.length > 0) fields.attendees = [...this.people];
    if (this.context) fields.context = this.context;
    return fields;
  }
}

function endOf(time: DraftCore['time'], day: Day, end: number): string {
  if (end < MINUTES_PER_DAY) return `${day}T${clockText(end)}:00`;
  return `${time.addDays(day, 1)}T${clockText(end - MINUTES_PER_DAY)}:00`;
}
