// The "Add reminder" menu of an event: the choices that count from the event's day ("At start",
// "15 min before", "1 h before", "Evening before 18:00", each with the moment it gives), then the
// fixed moments of the moment ("Tomorrow 09:00" …, each with its day), then "Custom…" (the
// add-reminder popover, beside the same button). Choosing a moment adds the reminder under a
// fresh key.
//
//   const openAddReminderMenu = getAddReminderMenu();        // while the component starts
//   openAddReminderMenu(button, 'item:k1');                  // on a press
import { getAppStore } from '../../../backend/app-store-context';
import { write, type Write } from '../../../backend/write';
import { getCore } from '../../../core/core-context';
import type { RecordCalls } from '../../../core/records';
import type { Reminder, ReminderCalls } from '../../../core/reminders';
import type { SessionCalls } from '../../../core/session';
import type { LocalDateTime, TimeCalls } from '../../../core/time';
import { getMenuHost, menuSeparator, type MenuHost, type MenuItem } from '../../../overlays/menus';
import { CUSTOM_LABEL } from '../../../reminders/add/add-reminder-draft.svelte';
import { getAddReminderPopover } from '../../../reminders/add/add-reminder-popover';
import { momentLabel } from './moment-label';

export const ADD_REMINDER = 'Add reminder';
// The when-picker choices that count from the item's day; the rest are fixed or open a picker.
const FROM_THE_DAY = new Set(['start', '15m', '1h', 'evening']);
// Ten random bytes make an identity's token.
const KEY_RANDOM_BYTES = 10;

export interface AddReminderCore {
  readonly session: Pick<SessionCalls, 'record'>;
  readonly reminders: Pick<ReminderCalls, 'presets' | 'whenPickerReminder' | 'reminderMoment'>;
  readonly time: Pick<TimeCalls, 'weekdayDayLabel'>;
  readonly records: Pick<RecordCalls, 'makeId'>;
}

export interface AddReminderDeps {
  readonly core: AddReminderCore;
  readonly write: Write;
  readonly menus: Pick<MenuHost, 'open'>;
  now(): LocalDateTime;
  // "Custom…": the popover for the record, beside the menu's button.
  custom?(anchor: HTMLElement, id: string): void;
}

export type OpenAddReminderMenu = (anchor: HTMLElement, id: string) => void;

// One choice of the menu: its label, the hint beside it and the reminder it adds.
export interface AddReminderChoice {
  id: string;
  label: string;
  hint?: string;
  reminder: Reminder;
}

// The menu's choices for the record at `now`: the day-relative group (only when the record has
// a day), then the fixed moments; `null` stands for the separator between them.
export function addReminderChoices(
  core: AddReminderCore,
  record: Record<string, unknown>,
  now: LocalDateTime,
): (AddReminderChoice | null)[] {
  const today = now.slice(0, 10);
  const presets = core.reminders.presets(now);
  const day = eventDay(record);
  const relative: AddReminderChoice[] = [];
  for (const choice of day ? presets.whenPicker : []) {
    if (!FROM_THE_DAY.has(choice.key)) continue;
    const reminder = core.reminders.whenPickerReminder(choice.key, day, today);
    if (!reminder) continue;
    const moment =
      'at' in reminder
        ? reminder.at
        : core.reminders.reminderMoment(record, { key: '', offset: reminder.offset, from: 'time' });
    relative.push({
      id: `day-${choice.key}`,
      label: choice.label,
      hint: moment ? momentLabel(core.time, moment, today) : undefined,
      reminder: 'at' in reminder ? reminder : { offset: reminder.offset },
    });
  }
  const fixed = presets.add.map((choice): AddReminderChoice => ({
    id: `at-${choice.key}`,
    label: choice.label,
    hint: choice.dayLabel,
    reminder: { at: choice.at },
  }));
  return relative.length > 0 ? [...relative, null, ...fixed] : fixed;
}

function eventDay(record: Record<string, unknown>): string | undefined {
  const time = record.time as { start?: unknown } | undefined;
  return typeof time?.start === 'string' && time.start.length >= 10
    ? time.start.slice(0, 10)
    : undefined;
}

export class AddReminderMenu {
  readonly #deps: AddReminderDeps;

  constructor(deps: AddReminderDeps) {
    this.#deps = deps;
  }

  open(anchor: HTMLElement, id: string): void {
    const { core, menus } = this.#deps;
    const record = core.session.record(id);
    if (!record) return;
    const items = addReminderChoices(core, record, this.#deps.now()).map((choice): MenuItem =>
      choice === null
        ? menuSeparator()
        : {
            id: choice.id,
            label: choice.label,
            hint: choice.hint,
            run: () => void this.add(id, choice.reminder),
          },
    );
    const { custom } = this.#deps;
    if (custom) items.push({ id: 'custom', label: CUSTOM_LABEL, run: () => custom(anchor, id) });
    menus.open(anchor, items, { label: ADD_REMINDER });
  }

  // Adds the reminder under a fresh key; the write road shows the outcome (with Undo).
  add(id: string, reminder: Reminder): Promise<unknown> {
    const { core } = this.#deps;
    const random = crypto.getRandomValues(new Uint8Array(KEY_RANDOM_BYTES));
    const key = core.records.makeId(Date.now(), random);
    const entry = 'offset' in reminder ? { ...reminder, from: 'time' } : reminder;
    return this.#deps.write('reminder.add', { id, key, entry });
  }
}

// The opener of the menu, made while a workspace component starts (it reads the workspace's
// core, clock and menu host from context).
export function getAddReminderMenu(): OpenAddReminderMenu {
  const store = getAppStore();
  const popover = getAddReminderPopover();
  const menu = new AddReminderMenu({
    core: getCore(),
    write,
    menus: getMenuHost(),
    now: () => store.now,
    custom: (anchor, id) => popover.open(id, anchor),
  });
  return (anchor, id) => menu.open(anchor, id);
}
