// What the add-reminder popover holds for one record: the optional label, the chosen moment
// (one of the fixed moments of now, or "Custom…" with its typed moment), and the failure of the
// last attempt. Adding runs `reminder.add` under a fresh key; the write road shows the outcome.
//
//   const draft = new AddReminderDraft({ core, write, id: 'item:k1', now, added: close });
//   draft.chosen.label;          // 'Tomorrow 09:00'
//   draft.move(1);               // 'Next Monday 09:00'
//   await draft.submit();        // 'added'
import type { Write } from '../../backend/write';
import type { RecordCalls } from '../../core/records';
import type { ReminderCalls } from '../../core/reminders';
import type { LocalDateTime, TimeCalls } from '../../core/time';
import { readCustomMoment, type CustomMoment } from './custom-moment';

export const CUSTOM = 'custom';
export const CUSTOM_LABEL = 'Custom…';
export const LABEL_MAX = 80;
// The popover opens on this choice, and falls back to it when the chosen one is no longer
// offered ("Today 18:00" goes at 17:30).
const INITIAL = 'tomorrow';
// Ten random bytes make a key's token.
const KEY_RANDOM_BYTES = 10;

export interface DraftCore {
  readonly reminders: Pick<ReminderCalls, 'presets' | 'whenPickerReminder'>;
  readonly time: Pick<TimeCalls, 'parseQuickAdd' | 'weekdayDayLabel'>;
  readonly records: Pick<RecordCalls, 'makeId'>;
}

export interface DraftDeps {
  readonly core: DraftCore;
  readonly write: Write;
  // The record the reminder goes on.
  readonly id: string;
  now(): LocalDateTime;
  // After a reminder was added.
  added(): void;
}

// A choice of the "When" list: a fixed moment with its day, or "Custom…" (no moment).
export interface WhenChoice {
  key: string;
  label: string;
  hint?: string;
  at?: LocalDateTime;
}

// A choice of the compact picker's "Reminder" group: a moment, "Custom…", or one that counts
// from a day the popover does not have.
export interface GroupChoice {
  key: string;
  label: string;
  at?: LocalDateTime;
  needsDay: boolean;
}

export type Submitted = 'added' | 'failed' | 'needs-moment';

export class AddReminderDraft {
  label = $state('');
  remindAt = $state('');
  error = $state('');
  busy = $state(false);
  #key = $state(INITIAL);
  readonly #deps: DraftDeps;

  constructor(deps: DraftDeps) {
    this.#deps = deps;
  }

  readonly #today = $derived.by(() => this.#deps.now().slice(0, 10));
  readonly #presets = $derived.by(() => this.#deps.core.reminders.presets(this.#deps.now()));

  readonly choices = $derived.by<WhenChoice[]>(() => [
    ...this.#presets.add.map(({ key, label, at, dayLabel }) => ({
      key,
      label,
      at,
      hint: dayLabel,
    })),
    { key: CUSTOM, label: CUSTOM_LABEL },
  ]);

  get chosen(): WhenChoice {
    const { choices } = this;
    const chosen =
      choices.find((choice) => choice.key === this.#key) ??
      choices.find((choice) => choice.key === INITIAL);
    if (!chosen) throw new Error(`the add-reminder choices lack "${INITIAL}"`);
    return chosen;
  }

  get custom(): boolean {
    return this.chosen.key === CUSTOM;
  }

  // What the typed custom moment reads as; none while the field is blank.
  readonly customMoment = $derived.by<CustomMoment | undefined>(() =>
    readCustomMoment(this.#deps.core.time, this.remindAt, this.#today),
  );

  readonly group = $derived.by<GroupChoice[]>(() =>
    this.#presets.whenPicker.map(({ key, label }): GroupChoice => {
      if (key === CUSTOM) return { key, label, needsDay: false };
      const reminder = this.#deps.core.reminders.whenPickerReminder(key, undefined, this.#today);
      return reminder && 'at' in reminder
        ? { key, label, at: reminder.at, needsDay: false }
        : { key, label, needsDay: true };
    }),
  );

  choose(key: string): void {
    this.#key = key;
  }

  // One step through the list, "Custom…" included, round at either end.
  move(step: 1 | -1): void {
    const { choices } = this;
    const { key } = this.chosen;
    const at = choices.findIndex((choice) => choice.key === key);
    this.#key = choices[(at + step + choices.length) % choices.length]!.key;
  }

  // Adds at the chosen moment; "Custom…" without a readable moment adds nothing.
  async submit(): Promise<Submitted> {
    const at = this.custom ? this.customMoment?.at : this.chosen.at;
    if (!at) return 'needs-moment';
    return (await this.addAt(at)) ? 'added' : 'failed';
  }

  async addAt(at: LocalDateTime): Promise<boolean> {
    if (this.busy) return false;
    const { core, write, id } = this.#deps;
    const label = this.label.trim();
    const entry = label === '' ? { at } : { at, label };
    const random = crypto.getRandomValues(new Uint8Array(KEY_RANDOM_BYTES));
    const key = core.records.makeId(Date.now(), random);
    let failure = '';
    this.busy = true;
    this.error = '';
    const result = await write(
      'reminder.add',
      { id, key, entry },
      { onError: (error) => (failure = error.message) },
    );
    this.busy = false;
    if (!result) {
      this.error = failure;
      return false;
    }
    this.#deps.added();
    return true;
  }
}
