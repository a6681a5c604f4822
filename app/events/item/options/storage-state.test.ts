import { expect, test } from 'vitest';
import { openVault, storedEvent, TEST_NOW } from '../reminders/vault-testing';
import { storageState } from './storage-state';

const ACCOUNT = 'acct0123456789ab';
const GOOGLE = `google-${ACCOUNT}-work`;

function catalogue(source: Record<string, unknown>) {
  return {
    id: 'settings:main',
    plumeCalendar: {
      version: 1,
      calendars: [
        {
          id: 'Personal',
          name: 'Personal',
          color: 'teal',
          visible: true,
          source: { kind: 'local' },
        },
        {
          id: GOOGLE,
          name: 'Work',
          color: 'blue',
          visible: true,
          source: {
            kind: 'imported',
            provider: 'google',
            accountId: ACCOUNT,
            remoteId: 'w',
            ...source,
          },
        },
      ],
      defaultId: 'Personal',
      templates: [],
    },
  };
}

const span = { start: '2026-02-05T10:00:00', end: '2026-02-05T11:00:00' };

test.each<[string, Record<string, unknown>, Record<string, unknown>, string]>([
  ['a local event', {}, {}, 'Local record updated: Thu 1. 1. 09:00'],
  [
    'a downloaded copy',
    { syncedAt: '2026-02-03T08:15:00' },
    { source: 'google', calendar: GOOGLE },
    'Calendar last downloaded: Tue 3. 2. 08:15',
  ],
  [
    'a copy no longer downloaded, from a calendar never stamped',
    {},
    { source: 'google', calendar: GOOGLE, gone: '2026-02-03T08:15:00' },
    'Calendar last downloaded: Download time unavailable · No longer in the latest download window',
  ],
])('%s', async (_, source, time, stamp) => {
  const event = storedEvent('e', { ...span, ...time }, { updated: '2026-01-01T09:00:00' });
  const { core, record } = await openVault([catalogue(source), event]);
  expect(storageState(core, record('item:e'), TEST_NOW.slice(0, 10))?.stamp).toBe(stamp);
});
