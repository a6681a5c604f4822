import { afterEach, describe, expect, test, vi } from 'vitest';
import type { ReminderEntry } from '../core/reminders';
import { storedEvent } from '../events/item/reminders/vault-testing';
import { BACK_OFF_MS } from './reminder-scheduler';
import { ReminderRig, settled, storedTodo } from './reminder-testing';

// Thursday 5 February 2026.
const DAY = '2026-02-05';

const standup = (reminders: ReminderEntry[]) =>
  storedEvent(
    'standup',
    { start: `${DAY}T10:00:00`, end: `${DAY}T11:00:00` },
    { title: 'Standup', reminders },
  );

const todo = (slug: string, task: Record<string, unknown>, reminders: ReminderEntry[]) =>
  storedTodo(slug, 'Pay rent', task, reminders);

let rig: ReminderRig | undefined;

async function open(records: Record<string, unknown>[], now: string): Promise<ReminderRig> {
  rig = await ReminderRig.open(records, now);
  return rig;
}

afterEach(() => {
  rig?.dispose();
  rig = undefined;
});

// The wall-clock time `ms` after `now`.
function later(current: ReminderRig, now: string, ms: number): string {
  const { time } = current.vault.core;
  return time.formatLocal(time.parseLocal(now) + ms);
}

function firedOf(current: ReminderRig, id: string, key = 'r1'): string | undefined {
  const list = current.vault.record(id).reminders as ReminderEntry[];
  return list.find((entry) => entry.key === key)?.fired;
}

describe('firing at the moment', () => {
  test.each([
    {
      name: 'an event at 10:00, 15 minutes before',
      record: standup([{ key: 'r1', offset: -15 }]),
      moment: `${DAY}T09:45:00`,
      banner: 'Standup | Reminder · 09:45',
    },
    {
      name: 'an all-day event, a day before: 09:00 the day before',
      record: storedEvent(
        'trip',
        { start: '2026-02-06', end: '2026-02-06', allDay: true },
        { title: 'Trip', reminders: [{ key: 'r1', offset: -1440 }] },
      ),
      moment: `${DAY}T09:00:00`,
      banner: 'Trip | Reminder · 09:00',
    },
    {
      name: 'a todo, at its deadline: 09:00 of that day',
      record: todo('rent', { deadline: DAY }, [{ key: 'r1', offset: 0, from: 'deadline' }]),
      moment: `${DAY}T09:00:00`,
      banner: 'Pay rent | Reminder · 09:00',
    },
  ])('$name', async ({ record, moment, banner }) => {
    const id = record.id as string;
    const current = await open([record], `${DAY}T08:00:00`);
    await current.tickAt(later(current, moment, -1000));
    expect(current.fires).toEqual([]);
    await current.tickAt(moment);
    expect(current.fires).toEqual([{ id, key: 'r1', at: moment }]);
    expect(firedOf(current, id)).toBe(moment);
    expect(current.shown()).toEqual([banner]);
    expect(current.notified.map(({ text, tag }) => ({ text, tag }))).toEqual([
      { text: `Reminder · ${moment.slice(11, 16)}`, tag: `${id}#r1` },
    ]);
  });
});

test('a firing is announced once, and a restart over the same vault stays quiet', async () => {
  const current = await open([standup([{ key: 'r1', offset: -15 }])], `${DAY}T09:00:00`);
  await current.tickAt(`${DAY}T09:45:00`);
  await current.tickAt(`${DAY}T09:45:01`);
  current.banners.clear();
  await current.tickAt(`${DAY}T09:45:02`);
  expect(current.fires).toHaveLength(1);
  expect(current.notified).toHaveLength(1);
  expect(current.shown()).toEqual([]);

  rig = current.restart();
  await rig.tickAt(`${DAY}T09:46:00`);
  expect(rig.fires).toEqual([]);
  expect(rig.notified).toEqual([]);
  expect(rig.shown()).toEqual([]);
});

test('a moment that passed an hour before start fires at the first tick, announced late', async () => {
  const current = await open([standup([{ key: 'r1', offset: -15 }])], `${DAY}T10:45:00`);
  await current.tickAt(`${DAY}T10:45:00`);
  await current.tickAt(`${DAY}T10:45:01`);
  expect(current.fires).toHaveLength(1);
  expect(current.shown()).toEqual(['Standup | Reminder · 09:45 (late)']);
});

describe('firings first seen in a later state', () => {
  // Another window fired the reminder at `at`; this one sees it at 10:00.
  test.each([
    ['9 minutes before', '09:51:00', true],
    ['exactly 10 minutes before', '09:50:00', true],
    ['10 minutes and a second before', '09:49:59', false],
  ])('fired %s is announced: %s', async (_, at, announced) => {
    const current = await open(
      [standup([{ key: 'r1', at: `${DAY}T09:45:00` }])],
      `${DAY}T09:00:00`,
    );
    await current.vault.write('reminder.fire', {
      id: 'item:standup',
      key: 'r1',
      at: `${DAY}T${at}`,
    });
    await current.tickAt(`${DAY}T10:00:00`);
    expect(current.fires).toEqual([]);
    expect(current.shown()).toHaveLength(announced ? 1 : 0);
  });

  test('a handled reminder or a done todo is not announced', async () => {
    const current = await open(
      [
        standup([{ key: 'r1', at: `${DAY}T09:45:00` }]),
        todo('rent', { day: DAY }, [{ key: 'r1', at: `${DAY}T09:45:00` }]),
      ],
      `${DAY}T09:00:00`,
    );
    const fire = { key: 'r1', at: `${DAY}T09:45:00` };
    await current.vault.write('reminder.fire', { id: 'item:standup', ...fire });
    await current.vault.write('reminder.handle', { id: 'item:standup', key: 'r1' });
    await current.vault.write('reminder.fire', { id: 'item:rent', ...fire });
    await current.vault.write('todo.toggle', { id: 'item:rent' });
    await current.tickAt(`${DAY}T09:46:00`);
    expect(current.notified).toEqual([]);
    expect(current.shown()).toEqual([]);
  });
});

test('a refused firing rests for five minutes, then is tried again', async () => {
  const current = await open([standup([{ key: 'r1', offset: -15 }])], `${DAY}T09:00:00`);
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
  current.refuse = true;
  const at = (ms: number) => later(current, `${DAY}T09:45:00`, ms);
  await current.tickAt(at(0));
  await current.tickAt(at(1000));
  await current.tickAt(at(BACK_OFF_MS - 1000));
  expect(current.fires).toHaveLength(1);
  expect(warn).toHaveBeenCalledWith('reminder item:standup#r1 not fired: Refused here');
  current.refuse = false;
  await current.tickAt(at(BACK_OFF_MS));
  expect(current.fires).toHaveLength(2);
  expect(current.shown()).toEqual(['Standup | Reminder · 09:45 (late)']);
  warn.mockRestore();
});

test('ticks never overlap: a tick asked for while one waits on its firing does nothing', async () => {
  const current = await open([standup([{ key: 'r1', offset: -15 }])], `${DAY}T09:00:00`);
  current.hold = true;
  const first = current.tickAt(`${DAY}T09:45:00`);
  await settled();
  await current.tickAt(`${DAY}T09:45:01`);
  await current.show();
  expect(current.fires).toHaveLength(1);
  expect(current.shown()).toEqual([]);
  current.release();
  await first;
  expect(current.shown()).toEqual(['Standup | Reminder · 09:45']);
});

describe('a page out of view', () => {
  test('queues the banner (the notification goes at once) and shows it when back in view', async () => {
    const current = await open([standup([{ key: 'r1', offset: -15 }])], `${DAY}T09:00:00`);
    current.hide();
    await current.tickAt(`${DAY}T09:45:00`);
    await current.tickAt(`${DAY}T09:45:01`);
    expect(current.notified).toHaveLength(1);
    expect(current.shown()).toEqual([]);
    current.setNow(`${DAY}T09:50:00`);
    await current.show();
    expect(current.shown()).toEqual(['Standup | Reminder · 09:45']);
    expect(current.announcer.queued).toEqual([]);
  });

  test('drops a queued banner whose reminder was handled or fired again meanwhile', async () => {
    const current = await open(
      [
        standup([{ key: 'r1', offset: -15 }]),
        storedEvent(
          'review',
          { start: `${DAY}T10:00:00`, end: `${DAY}T11:00:00` },
          { title: 'Review', reminders: [{ key: 'r1', offset: -15 }] },
        ),
      ],
      `${DAY}T09:00:00`,
    );
    current.hide();
    await current.tickAt(`${DAY}T09:45:00`);
    await current.vault.write('reminder.handle', { id: 'item:standup', key: 'r1' });
    await current.vault.write('reminder.snooze', {
      id: 'item:review',
      key: 'r1',
      until: `${DAY}T09:50:00`,
    });
    await current.tickAt(`${DAY}T09:50:00`);
    expect(current.fires).toHaveLength(2 + 1);
    // The second firing of the review was queued too: it alone shows.
    await current.show();
    expect(current.shown()).toEqual(['Review | Reminder · 09:45 (late)']);
  });
});
