import { expect, test } from 'vitest';
import type { ReminderEntry } from '../../../core/reminders';
import { addReminderChoices, AddReminderMenu } from './add-reminder-menu';
import { reminderRows } from './reminder-rows';
import { openVault, storedEvent, TEST_NOW } from './vault-testing';

// Thursday 5 February 10:00–11:00; today is Wednesday the 4th.
const timed = (reminders?: ReminderEntry[]) =>
  storedEvent(
    'standup',
    { start: '2026-02-05T10:00:00', end: '2026-02-05T11:00:00' },
    { reminders },
  );

test.each<[string, Omit<ReminderEntry, 'key'>, string]>([
  ['fired on time', { offset: -15, fired: '2026-02-05T09:45:00' }, 'Fired 09:45'],
  ['fired two minutes late exactly', { offset: -15, fired: '2026-02-05T09:47:00' }, 'Fired 09:47'],
  ['fired late', { at: '2026-02-05T08:00:00', fired: '2026-02-05T09:02:00' }, 'Fired 09:02 (late)'],
  [
    'snoozed after firing',
    { offset: -15, fired: '2026-02-05T09:45:00', snoozed: '2026-02-06T14:00:00' },
    'Snoozed to Fri 6. 2. 14:00',
  ],
  [
    'an offset with a choice of its own',
    { offset: -60, from: 'time' },
    '1 h before · Thu 5. 2. 09:00',
  ],
  ['at the start', { offset: 0 }, 'At start · Thu 5. 2. 10:00'],
  ['an offset no choice names', { offset: -20 }, '20 min before · Thu 5. 2. 09:40'],
  ['an absolute moment', { at: '2026-02-05T07:30:00' }, 'Thu 5. 2. 07:30'],
  ['an absolute moment next year', { at: '2027-01-02T07:30' }, 'Sat 2. 1. 2027 07:30'],
])('%s', async (_, entry, text) => {
  const { core } = await openVault([]);
  expect(reminderRows(core, timed([{ key: 'k', ...entry }]), TEST_NOW)).toEqual([
    { key: 'k', text, waiting: false },
  ]);
});

test('handled reminders leave the list; the rest come earliest first, a waiting one says who made it', async () => {
  const { core } = await openVault([]);
  const record = timed([
    { key: 'late', at: '2026-02-06T08:00:00' },
    { key: 'done', offset: -60, handled: '2026-02-05T09:00:00' },
    { key: 'proposed', offset: -1440, accept: false, by: 'claude' },
    { key: 'early', offset: -15 },
  ]);
  expect(reminderRows(core, record, TEST_NOW)).toEqual([
    { key: 'proposed', text: '1 day before · Wed 4. 2. 10:00', waiting: true, by: 'claude' },
    { key: 'early', text: '15 min before · Thu 5. 2. 09:45', waiting: false },
    { key: 'late', text: 'Fri 6. 2. 08:00', waiting: false },
  ]);
});

test('the add menu: moments from the event’s day, then the fixed ones with their days', async () => {
  const { core } = await openVault([]);
  const shown = (now: string) =>
    addReminderChoices(core, timed(), now).map((choice) =>
      choice ? `${choice.label} | ${choice.hint}` : '—',
    );
  expect(shown('2026-02-04T17:29:00')).toEqual([
    'At start | Thu 5. 2. 10:00',
    '15 min before | Thu 5. 2. 09:45',
    '1 h before | Thu 5. 2. 09:00',
    'Evening before 18:00 | Wed 4. 2. 18:00',
    '—',
    'Today 18:00 | Wed 4. 2.',
    'Tomorrow 09:00 | Thu 5. 2.',
    'Next Monday 09:00 | Mon 9. 2.',
  ]);
  // From 17:30 today's evening is no longer offered.
  expect(shown('2026-02-04T17:30:00')).not.toContain('Today 18:00 | Wed 4. 2.');
  // An all-day event counts from 09:00 of its day.
  const allDay = storedEvent('trip', { start: '2026-02-05', end: '2026-02-06', allDay: true });
  expect(addReminderChoices(core, allDay, TEST_NOW)[1]).toMatchObject({
    label: '15 min before',
    hint: 'Thu 5. 2. 08:45',
  });
});

test('choosing from the add menu stores the reminder under a fresh key', async () => {
  const vault = await openVault([timed()]);
  const opened: { label?: string; items: { id: string; run?: () => void }[] }[] = [];
  const menu = new AddReminderMenu({
    core: vault.core,
    write: vault.write,
    menus: {
      open: (_, items, options) => {
        opened.push({ label: options?.label, items: [...items] });
        return undefined as never;
      },
    },
    now: () => TEST_NOW,
  });
  menu.open({} as HTMLElement, 'item:standup');
  expect(opened[0]?.label).toBe('Add reminder');
  const items = opened[0]!.items;
  items.find((item) => item.id === 'day-15m')!.run!();
  items.find((item) => item.id === 'at-tomorrow')!.run!();
  await Promise.resolve();
  const entries = vault.record('item:standup').reminders as ReminderEntry[];
  expect(entries.map(({ offset, from, at }) => ({ offset, from, at }))).toEqual([
    { offset: -15, from: 'time', at: undefined },
    { offset: undefined, from: undefined, at: '2026-02-05T09:00:00' },
  ]);
  expect(new Set(entries.map((entry) => entry.key)).size).toBe(2);
  expect(entries[0]!.key).toMatch(/^[0-9a-z]{26}$/);
});
