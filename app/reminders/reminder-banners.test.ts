import { afterEach, describe, expect, test } from 'vitest';
import type { ReminderEntry } from '../core/reminders';
import { storedEvent } from '../events/item/reminders/vault-testing';
import { ReminderRig, storedTodo } from './reminder-testing';

const DAY = '2026-02-05';
const FIRED = `${DAY}T09:45:00`;

const event = (slug: string, title: string, reminders: ReminderEntry[]) =>
  storedEvent(slug, { start: `${DAY}T10:00:00`, end: `${DAY}T11:00:00` }, { title, reminders });

const todo = (slug: string, title: string, reminders: ReminderEntry[]) =>
  storedTodo(slug, title, { day: DAY }, reminders);

let rig: ReminderRig | undefined;

// The rig with every reminder of `records` fired at 09:45 and its banner standing.
async function fired(records: Record<string, unknown>[]): Promise<ReminderRig> {
  rig = await ReminderRig.open(records, `${DAY}T09:00:00`);
  await rig.tickAt(FIRED);
  return rig;
}

afterEach(() => {
  rig?.dispose();
  rig = undefined;
});

function newest(current: ReminderRig) {
  return current.banners.banners.at(-1)!;
}

test('the title is the label, else the record’s title', async () => {
  const current = await fired([
    event('a', 'Standup', [{ key: 'r1', at: FIRED, label: 'Bring slides' }]),
    event('b', 'Standup', [{ key: 'r1', at: FIRED }]),
  ]);
  expect(current.shown()).toEqual([
    'Bring slides | Reminder · 09:45',
    'Standup | Reminder · 09:45',
  ]);
});

describe('the actions', () => {
  test('"Done" completes a todo and marks an event’s reminder handled', async () => {
    const current = await fired([
      event('standup', 'Standup', [{ key: 'r1', at: FIRED }]),
      todo('rent', 'Pay rent', [{ key: 'r1', at: FIRED }]),
    ]);
    for (const banner of [...current.banners.banners]) current.banners.done(banner.id);
    await Promise.resolve();
    expect(current.vault.calls.slice(-2)).toEqual([
      { op: 'reminder.handle', args: { id: 'item:standup', key: 'r1' } },
      { op: 'todo.toggle', args: { id: 'item:rent' } },
    ]);
    expect((current.vault.record('item:rent').task as { status: string }).status).toBe('done');
    expect(current.shown()).toEqual([]);
  });

  test('"Snooze…" offers the snooze choices and snoozes until the one chosen', async () => {
    const current = await fired([event('standup', 'Standup', [{ key: 'r1', at: FIRED }])]);
    current.banners.snooze(newest(current).id, { x: 10, y: 20 });
    const [menu] = current.menus;
    expect(menu!.options?.label).toBe('Snooze');
    expect(menu!.items.map((item) => item.label)).toEqual([
      'Tomorrow 09:00',
      'Next week',
      'In 1 hour',
      'This evening',
    ]);
    menu!.items.find((item) => item.label === 'This evening')!.run!();
    await Promise.resolve();
    expect(current.vault.calls.at(-1)).toEqual({
      op: 'reminder.snooze',
      args: { id: 'item:standup', key: 'r1', until: `${DAY}T18:00:00` },
    });
    expect(current.shown()).toEqual([]);
  });

  test('"Open" and a notification’s click go to the todo, or to the event’s day with its sheet', async () => {
    const current = await fired([
      event('standup', 'Standup', [{ key: 'r1', at: FIRED }]),
      todo('rent', 'Pay rent', [{ key: 'r1', at: FIRED }]),
    ]);
    current.banners.open(current.banners.banners[0]!.id);
    current.notified[1]!.click();
    expect(current.routes).toEqual([`#/calendar/day/${DAY}?sheet=event/standup`, '#/todos/rent']);
    expect(current.shown()).toEqual(['Pay rent | Reminder · 09:45']);
  });
});

describe('a banner leaves when what it tells of changes', () => {
  test.each<[string, (current: ReminderRig) => Promise<unknown>, boolean]>([
    [
      'it goes when the event moves',
      (current) =>
        current.vault.write('event.edit', {
          id: 'item:standup',
          fields: { start: `${DAY}T11:00:00`, end: `${DAY}T12:00:00` },
        }),
      false,
    ],
    [
      'it goes when the reminder is snoozed',
      (current) =>
        current.vault.write('reminder.snooze', {
          id: 'item:standup',
          key: 'r1',
          until: `${DAY}T12:00:00`,
        }),
      false,
    ],
    [
      'it goes when the record is deleted',
      (current) => current.vault.write('delete', { id: 'item:standup' }),
      false,
    ],
    [
      'it stays when another reminder is added to the record',
      (current) =>
        current.vault.write('reminder.add', {
          id: 'item:standup',
          key: 'r2',
          entry: { at: `${DAY}T12:00:00` },
        }),
      true,
    ],
    [
      'it stays when the title changes',
      (current) =>
        current.vault.write('event.edit', { id: 'item:standup', fields: { title: 'Daily' } }),
      true,
    ],
  ])('%s', async (_, change, stays) => {
    const current = await fired([event('standup', 'Standup', [{ key: 'r1', at: FIRED }])]);
    expect(await change(current)).toBeDefined();
    current.reminderBanners.stateChanged();
    expect(current.shown()).toHaveLength(stays ? 1 : 0);
  });

  test('a todo’s banner goes when the todo is completed from another banner', async () => {
    const current = await fired([
      todo('rent', 'Pay rent', [
        { key: 'r1', at: FIRED, label: 'Transfer' },
        { key: 'r2', at: FIRED, label: 'File the receipt' },
      ]),
    ]);
    expect(current.shown()).toHaveLength(2);
    current.banners.done(newest(current).id);
    await Promise.resolve();
    current.reminderBanners.stateChanged();
    expect(current.shown()).toEqual([]);
  });
});
