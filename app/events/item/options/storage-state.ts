// Where an event's data lives, as the sheet says it: a local event is kept in the vault and
// stamped when its record last changed; a downloaded copy is as fresh as its calendar's last
// download, and may have dropped out of that download.
//
//   storageState(core, record, '2026-02-04')
//     // { kind: 'local', title: 'Local', text: 'Saved in this encrypted vault. …',
//     //   stamp: 'Local record updated: Thu 1. 1. 09:00' }
import type { CalendarCalls } from '../../../core/calendar';
import type { Day, EventTime, TimeCalls } from '../../../core/time';
import { momentLabel } from '../reminders/moment-label';

export interface StorageCore {
  readonly calendar: Pick<CalendarCalls, 'catalog'>;
  readonly time: Pick<TimeCalls, 'weekdayDayLabel'>;
}

export interface StorageState {
  kind: 'local' | 'downloaded';
  title: string;
  text: string;
  stamp: string;
}

export function storageState(
  core: StorageCore,
  record: Record<string, unknown>,
  today: Day,
): StorageState | undefined {
  const time = record.time as EventTime | undefined;
  if (!time) return undefined;
  if (time.source === 'atrium') {
    const updated = typeof record.updated === 'string' ? record.updated : '';
    return {
      kind: 'local',
      title: 'Local',
      text: 'Saved in this encrypted vault. Changes to this event do not update an online calendar.',
      stamp: `Local record updated: ${updated ? momentLabel(core.time, updated, today) : ''}`,
    };
  }
  const syncedAt = downloadedAt(core, time.calendar);
  const when = syncedAt ? momentLabel(core.time, syncedAt, today) : 'Download time unavailable';
  const gone = time.gone ? ' · No longer in the latest download window' : '';
  return {
    kind: 'downloaded',
    title: 'Downloaded copy',
    text: 'This downloaded copy is available offline. Provider refresh and edits are currently unavailable.',
    stamp: `Calendar last downloaded: ${when}${gone}`,
  };
}

// When the event's calendar was last downloaded, as its catalogue entry records it.
function downloadedAt(core: StorageCore, calendar: string | undefined): string | undefined {
  const entry = core.calendar.catalog().calendars.find((c) => c.id === (calendar ?? 'Personal'));
  const source = entry?.source as { syncedAt?: unknown } | undefined;
  return typeof source?.syncedAt === 'string' && source.syncedAt.length >= 16
    ? source.syncedAt
    : undefined;
}
