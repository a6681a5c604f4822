// The calendars panel's own state: which calendar's settings are open and the name and colour
// being edited there, the create dialog, and the one operation at a time that every control here
// runs quietly, with its failure on the panel's error line.
//
//   const panel = new CalendarsPanelState(write, newId);
//   await panel.run('calendar.local.edit', { id: 'Work', visible: false });
//   panel.openSettings(calendar);    // copies its name and colour, clears the error
import type { Write } from '../../../backend/write';
import type { CalendarEntry } from '../../../core/calendar';

// The nine calendar colours, in their order.
export const CALENDAR_COLOURS = [
  'blue',
  'plum',
  'crimson',
  'brown',
  'teal',
  'orange',
  'amber',
  'green',
  'gray',
] as const;

export const NAME_LIMIT = 100;
export const CREATE_FAILED = 'Could not create calendar. Please try again.';

export function colourName(colour: string): string {
  return colour.charAt(0).toUpperCase() + colour.slice(1);
}

export class CalendarsPanelState {
  settingsFor = $state<string | null>(null);
  name = $state('');
  colour = $state('blue');
  saving = $state(false);
  error = $state('');
  dialogOpen = $state(false);
  readonly #write: Write;
  readonly #newId: () => string;

  constructor(write: Write, newId: () => string) {
    this.#write = write;
    this.#newId = newId;
  }

  // Runs one operation quietly; while one runs, another does nothing. Resolves true on success.
  async run(
    op: string,
    args: Record<string, unknown>,
    onError?: (message: string) => void,
  ): Promise<boolean> {
    if (this.saving) return false;
    this.saving = true;
    this.error = '';
    let failure = '';
    const result = await this.#write(op, args, {
      quiet: true,
      onError: (error) => (failure = error.message),
    });
    this.saving = false;
    if (result) return true;
    if (onError) onError(failure);
    else this.error = failure;
    return false;
  }

  openSettings(calendar: CalendarEntry): void {
    this.settingsFor = calendar.id;
    this.name = calendar.name;
    this.colour = calendar.color;
    this.error = '';
  }

  toggleSettings(calendar: CalendarEntry): void {
    if (this.settingsFor === calendar.id) this.settingsFor = null;
    else this.openSettings(calendar);
  }

  closeSettings(): void {
    this.settingsFor = null;
  }

  openDialog(): void {
    this.settingsFor = null;
    this.dialogOpen = true;
  }

  setVisible(id: string, visible: boolean): Promise<boolean> {
    return this.run('calendar.local.edit', { id, visible });
  }

  showOnly(id: string): Promise<boolean> {
    return this.run('calendar.local.edit', { id, only: true });
  }

  makeDefault(id: string): Promise<boolean> {
    return this.run('calendar.local.edit', { id, makeDefault: true });
  }

  async save(id: string): Promise<void> {
    const name = this.name.trim();
    if (!name) return;
    if (await this.run('calendar.local.edit', { id, name, color: this.colour }))
      this.closeSettings();
  }

  async remove(id: string): Promise<void> {
    if (await this.run('calendar.local.delete', { id })) this.closeSettings();
  }

  async removeDownloaded(id: string): Promise<void> {
    if (await this.run('google.calendar.remove', { id })) this.closeSettings();
  }

  removeTemplate(id: string): Promise<boolean> {
    return this.run('event.template.delete', { id });
  }

  // The dialog's submit: its failure stays in the dialog. Resolves true once created.
  create(name: string, colour: string, onError: (message: string) => void): Promise<boolean> {
    const trimmed = name.trim();
    if (!trimmed) return Promise.resolve(false);
    return this.run(
      'calendar.local.create',
      { id: `local-${this.#newId()}`, name: trimmed, color: colour },
      (message) => onError(message || CREATE_FAILED),
    );
  }
}
