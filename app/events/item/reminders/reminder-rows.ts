// The rows of an event's reminders list: every entry not handled yet, earliest moment first
// (entries without a moment last), each with the text that says when it fires or fired.
//
//   reminderRows(core, record, '2026-02-04T10:00:00')
//     // [{ key: 'k1', text: '15 min before · Thu 5. 2. 09:45', waiting: false }, …]
import type { ReminderCalls, ReminderEntry } from '../../../core/reminders';
import type { LocalDateTime, TimeCalls } from '../../../core/time';
import { momentLabel } from './moment-label';

export interface RowsCore {
  readonly reminders: Pick<ReminderCalls, 'reminderMoment' | 'isLate' | 'presets'>;
  readonly time: Pick<TimeCalls, 'weekdayDayLabel'>;
}

export interface ReminderRow {
  key: string;
  text: string;
  // Waits for the user's acceptance (an assistant made it); who made it.
  waiting: boolean;
  by?: string;
}

// Whoever a waiting entry names, else the assistant that makes them.
const DEFAULT_PROPOSER = 'claude';

export function reminderEntries(record: Record<string, unknown>): ReminderEntry[] {
  const list = record.reminders;
  return Array.isArray(list) ? (list as ReminderEntry[]) : [];
}

export function reminderRows(
  core: RowsCore,
  record: Record<string, unknown>,
  now: LocalDateTime,
): ReminderRow[] {
  const today = now.slice(0, 10);
  const choices = core.reminders.presets(now).todo;
  const rows = reminderEntries(record)
    .filter((entry) => !entry.handled)
    .map((entry) => {
      const moment = core.reminders.reminderMoment(record, entry);
      const text = rowText(core, record, entry, moment, choices, today);
      const row: ReminderRow = { key: entry.key, text, waiting: entry.accept === false };
      if (row.waiting) row.by = entry.by || DEFAULT_PROPOSER;
      return { row, moment };
    });
  rows.sort((a, b) => compareMoments(a.moment, b.moment));
  return rows.map(({ row }) => row);
}

function rowText(
  core: RowsCore,
  record: Record<string, unknown>,
  entry: ReminderEntry,
  moment: string | null,
  choices: ReturnType<RowsCore['reminders']['presets']>['todo'],
  today: string,
): string {
  // A snooze set after firing is what comes next, so it speaks first.
  if (entry.snoozed) return `Snoozed to ${momentLabel(core.time, entry.snoozed, today)}`;
  if (entry.fired) {
    const late = core.reminders.isLate(record, entry, entry.fired) ? ' (late)' : '';
    return `Fired ${entry.fired.slice(11, 16)}${late}`;
  }
  const when = moment ? momentLabel(core.time, moment, today) : '';
  if (entry.offset === undefined) return when;
  const offset = entry.offset;
  const label =
    choices.find((choice) => choice.offset === offset)?.label ?? `${-offset} min before`;
  return when ? `${label} · ${when}` : label;
}

function compareMoments(a: string | null, b: string | null): number {
  if (a === b) return 0;
  if (a === null) return 1;
  if (b === null) return -1;
  return a < b ? -1 : 1;
}
