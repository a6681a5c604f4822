// The attendees of an event as lines of text: shown as the people's display lines, edited as one
// line per attendee, and saved against the list read when editing began, so a list changed
// meanwhile is refused rather than overwritten.
//
//   const editor = new AttendeeEditor({ calendar: core.calendar, attendees: () => ids, save });
//   editor.begin();                         // the text holds the current lines
//   editor.text += '\nBo <bo@example.com>';
//   await editor.save();                    // the core reads the text; `save` runs the change
import type { AttendeeEntry, CalendarCalls } from '../../core/calendar';

export const ATTENDEES_FAILED = 'Could not save attendees.';
export const ATTENDEE_TEXT_LIMIT = 30000;

export interface AttendeeEditorDeps {
  readonly calendar: Pick<CalendarCalls, 'parseAttendees' | 'attendeeLines'>;
  // The event's attendees now (person identities).
  attendees(): string[];
  // Saves the entries; answers the failure's message, or undefined once saved.
  save(base: string[], entries: AttendeeEntry[]): Promise<string | undefined>;
}

export class AttendeeEditor {
  editing = $state.raw(false);
  text = $state.raw('');
  error = $state.raw('');
  busy = $state.raw(false);
  readonly #deps: AttendeeEditorDeps;
  #base: string[] = [];

  constructor(deps: AttendeeEditorDeps) {
    this.#deps = deps;
  }

  // The display lines of the attendees that still name a record.
  get lines(): string[] {
    const ids = this.#deps.attendees();
    if (ids.length === 0) return [];
    return this.#deps.calendar.attendeeLines(ids).filter((line): line is string => line !== null);
  }

  begin(): void {
    this.#base = [...this.#deps.attendees()];
    this.text = this.lines.join('\n');
    this.error = '';
    this.editing = true;
  }

  cancel(): void {
    this.editing = false;
    this.error = '';
  }

  async save(): Promise<void> {
    if (!this.editing || this.busy) return;
    const parsed = this.#deps.calendar.parseAttendees(this.text, this.#base);
    if ('error' in parsed) {
      this.error = parsed.error || ATTENDEES_FAILED;
      return;
    }
    this.busy = true;
    try {
      const failure = await this.#deps.save(this.#base, parsed.entries);
      if (failure === undefined) this.cancel();
      else this.error = failure || ATTENDEES_FAILED;
    } finally {
      this.busy = false;
    }
  }
}
