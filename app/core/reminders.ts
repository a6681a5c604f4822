// Reminder moments, texts, presets and re-planning from the core. None of them reads a clock:
// `now` is the application clock's LocalDateTime.
//
//   core.reminders.offsetMoment('2026-03-02', '10:00', -15) === '2026-03-02T09:45:00'
import type { CoreCalls } from './core-module';

export interface ReminderEntry {
  key: string;
  at?: string;
  offset?: number;
  from?: 'time' | 'deadline';
  label?: string;
  fired?: string;
  snoozed?: string;
  handled?: string;
  accept?: false;
  by?: string;
}

export interface ReminderChoice {
  key: string;
  label: string;
  offset?: number;
}

export interface TimedChoice {
  key: string;
  label: string;
  at: string;
  dayLabel?: string;
}

export interface ReminderPresets {
  todo: ReminderChoice[];
  whenPicker: ReminderChoice[];
  snooze: TimedChoice[];
  add: TimedChoice[];
}

export interface ReminderFollow {
  kind: 'none' | 'removed' | 'stays' | 'kept' | 'moved';
  at?: string;
  moment?: string;
  toastSuffix: string;
  line: string;
}

export type Reminder = { at: string } | { offset: number };

export interface RemindersContract {
  'reminders.offsetMoment': { args: { day: string; clock: string; offset: number }; result: string | null };
  'reminders.reminderMoment': { args: { record: object; entry: ReminderEntry }; result: string | null };
  'reminders.todoReminderMoment': { args: { record: object }; result: string | null };
  'reminders.isLate': { args: { record: object; entry: ReminderEntry; fired: string }; result: boolean };
  'reminders.isShowing': { args: { record: object; entry: ReminderEntry; now: string }; result: boolean };
  'reminders.notificationText': {
    args: { record: object; entry: ReminderEntry; lockScreenSafe: boolean; fallback?: string };
    result: string;
  };
  'reminders.bannerMeta': { args: { record: object; entry: ReminderEntry; late: boolean }; result: string };
  'reminders.reminderPresets': { args: { now: string }; result: ReminderPresets };
  'reminders.whenPickerReminder': { args: { key: string; day?: string; today: string }; result: Reminder | null };
  'reminders.reminderPresetKey': { args: { reminder?: Reminder }; result: string };
  'reminders.reminderFollow': {
    args: { record: object; day?: string; time?: string; now: string };
    result: ReminderFollow;
  };
}

export class ReminderCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  offsetMoment(day: string, clock: string, offset: number): string | null {
    return this.#core.call('reminders.offsetMoment', { day, clock, offset });
  }

  reminderMoment(record: object, entry: ReminderEntry): string | null {
    return this.#core.call('reminders.reminderMoment', { record, entry });
  }

  todoReminderMoment(record: object): string | null {
    return this.#core.call('reminders.todoReminderMoment', { record });
  }

  isLate(record: object, entry: ReminderEntry, fired: string): boolean {
    return this.#core.call('reminders.isLate', { record, entry, fired });
  }

  isShowing(record: object, entry: ReminderEntry, now: string): boolean {
    return this.#core.call('reminders.isShowing', { record, entry, now });
  }

  notificationText(record: object, entry: ReminderEntry, lockScreenSafe: boolean, fallback?: string): string {
    return this.#core.call('reminders.notificationText', { record, entry, lockScreenSafe, fallback });
  }

  bannerMeta(record: object, entry: ReminderEntry, late: boolean): string {
    return this.#core.call('reminders.bannerMeta', { record, entry, late });
  }

  presets(now: string): ReminderPresets {
    return this.#core.call('reminders.reminderPresets', { now });
  }

  whenPickerReminder(key: string, day: string | undefined, today: string): { at: string } | { offset: number } | null {
    return this.#core.call('reminders.whenPickerReminder', { key, day, today });
  }

  presetKey(reminder?: { at: string } | { offset: number }): string {
    return this.#core.call('reminders.reminderPresetKey', { reminder });
  }

  reminderFollow(record: object, day: string | undefined, time: string | undefined, now: string): ReminderFollow {
    return this.#core.call('reminders.reminderFollow', { record, day, time, now });
  }

}
