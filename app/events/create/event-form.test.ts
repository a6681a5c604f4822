// The creation form over the real core and a small vault: what it proposes, what duplicating
// fills in, how the schedule moves, the repeat line, and what creating sends.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../../core';
import type { OpResult } from '../../core/session';
import type { SheetArgs } from '../../overlays/sheets/sheet-address';
import { COPY_GONE, EventForm } from './event-form.svelte';
import { ReminderOffsets } from './reminder-offsets.svelte';
import { stampedRecord } from '../../core/record-testing';

let core: Core;

beforeAll(async () => {
  core = await loadCore();
  core.session.openNew();
  const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
  vault.recs.push(
    stampedRecord({
      id: 'item:trip',
      type: 'item',
      slug: 'trip',
      title: 'Ski trip',
      time: {
        start: '2026-02-03',
        end: '2026-02-06',
        allDay: true,
        source: 'atrium',
        calendar: 'Personal',
        location: 'Vogel',
      },
    }),
  );
  const settings = vault.recs.find((rec: { id: string }) => rec.id === 'settings:main');
  settings.plumeCalendar = {
    version: 1,
    calendars: [
      { id: 'Personal', name: 'Personal', color: 'teal', visible: true, source: { kind: 'local' } },
    ],
    defaultId: 'Personal',
    templates: [
      {
        id: 'template-standup',
        name: 'Standup',
        title: 'Team standup',
        calendar: 'Personal',
        allDay: false,
        time: '09:15',
        duration: 15,
        location: 'Room 2',
        description: '',
        offsets: [-5],
      },
    ],
  };
  expect(core.session.open(new TextEncoder().encode(JSON.stringify(vault)))).not.toHaveProperty(
    'error',
  );
});

afterAll(() => core.session.close());

interface Sent {
  op: string;
  args: Record<string, unknown>;
}

function formAt(now: string, args: SheetArgs = { new: '1' }) {
  const sent: Sent[] = [];
  const opened: string[] = [];
  const form = new EventForm(
    {
      core,
      clock: { now: () => now, today: () => now.slice(0, 10) },
      routines: {
        async create(op, args) {
          sent.push({ op, args });
          return { result: { txId: 'tx1', undoable: true } as OpResult, id: String(args.id) };
        },
        createdToast() {},
      },
      newId: () => 'k1',
      opened: (id) => opened.push(id),
    },
    args,
  );
  return { form, sent, opened };
}

describe('opening', () => {
  test.each([
    ['2026-02-03T09:40:00', '10:00', '11:00'],
    // The proposed start never passes 22:00.
    ['2026-02-03T21:40:00', '22:00', '23:00'],
    ['2026-02-03T23:10:00', '22:00', '23:00'],
  ])('today at %s proposes %s–%s', (now, start, end) => {
    const { form } = formAt(now);
    expect([form.startDay, form.startClock, form.lastDay, form.endClock]).toEqual([
      '2026-02-03',
      start,
      '2026-02-03',
      end,
    ]);
  });

  test('another day starts at 09:00; a given end not after the start ends the next day', () => {
    expect(formAt('2026-02-03T15:00:00', { new: '1', date: '2026-02-10' }).form.startClock).toBe(
      '09:00',
    );
    const { form } = formAt('2026-02-03T15:00:00', {
      new: '1',
      date: '2026-02-10',
      time: '23:00',
      end: '00:30',
    });
    expect([form.lastDay, form.endClock, form.lengthText]).toEqual([
      '2026-02-11',
      '00:30',
      '1h 30m',
    ]);
  });

  test('the grid’s arguments: a decoded title, a kept malformed one, a reminder only when not positive', () => {
    const base = { new: '1', date: '2026-02-10', allDay: '1', last: '2026-02-12' };
    const { form } = formAt('2026-02-03T15:00:00', {
      ...base,
      title: encodeURIComponent('Tea; cake = 100%'),
      reminderOffset: '-30',
      repeat: 'monthly',
    });
    expect([form.title, form.allDay, form.lastDay, form.lengthText]).toEqual([
      'Tea; cake = 100%',
      true,
      '2026-02-12',
      '3 days',
    ]);
    expect(form.reminders.list).toEqual([-30]);
    expect(form.repeat.frequency).toBe('monthly');
    const odd = formAt('2026-02-03T15:00:00', { ...base, title: '100%', reminderOffset: '15' });
    expect(odd.form.title).toBe('100%');
    expect(odd.form.reminders.list).toEqual([]);
  });

  test('duplicating an all-day event from 3 to 5 February keeps its days and proposes 09:00–10:00', () => {
    const { form } = formAt('2026-02-01T12:00:00', { new: '1', copy: 'trip' });
    expect(form.duplicate).toBe(true);
    expect([form.title, form.allDay, form.startDay, form.lastDay]).toEqual([
      'Ski trip',
      true,
      '2026-02-03',
      '2026-02-05',
    ]);
    expect([form.startClock, form.endClock, form.location]).toEqual(['09:00', '10:00', 'Vogel']);
    expect(form.prefilled.notes).toBe(true);
    // Turned into a timed event, it runs from 09:00 on the first day to 10:00 on the last.
    form.setAllDay(false);
    expect([form.startDay, form.startClock, form.lastDay, form.endClock]).toEqual([
      '2026-02-03',
      '09:00',
      '2026-02-05',
      '10:00',
    ]);
  });
});

describe('schedule', () => {
  test('a new start keeps the length; an unreadable clock changes nothing; a new end only the end', () => {
    const { form } = formAt('2026-02-03T09:40:00', {
      new: '1',
      date: '2026-02-04',
      time: '10:00',
      end: '11:30',
    });
    form.setStartClock('11:00');
    expect([form.startClock, form.endClock, form.lengthText]).toEqual(['11:00', '12:30', '1h 30m']);
    form.setStartClock('25:00');
    expect(form.startClock).toBe('11:00');
    form.setStartDay('2026-02-06');
    expect([form.startDay, form.lastDay, form.endClock]).toEqual([
      '2026-02-06',
      '2026-02-06',
      '12:30',
    ]);
    form.setEndClock('11.15');
    expect([form.startClock, form.endClock, form.lengthText]).toEqual(['11:00', '11:15', '15m']);
    form.setLength(120);
    expect([form.endClock, form.length]).toEqual(['13:00', 120]);
    form.setEndClock('10:00');
    expect(form.lengthText).toBe('Choose a valid time range');
    // Without a valid range a later start only sets the start.
    form.setStartClock('12:00');
    expect([form.startClock, form.endClock]).toEqual(['12:00', '10:00']);
  });

  test('a weekly repeat of 12 names its twelfth day; a broken end says why', () => {
    const { form } = formAt('2026-02-03T09:40:00', { new: '1', date: '2026-02-03' });
    form.repeat.setFrequency('weekly');
    expect(form.repeat.summary).toBe(
      '12 events · last on Tue 21. 4. Dates missing from a month or leap year are skipped. Maximum 366 events.',
    );
    form.repeat.setEnds('until');
    form.repeat.setUntil('2026-02-01');
    expect(form.repeat.summary).toBe(
      'The repeat end must be on or after the start. Dates missing from a month or leap year are skipped. Maximum 366 events.',
    );
  });
});

describe('filling', () => {
  test('quick entry fills the form; text it cannot read says why and changes nothing', () => {
    const { form } = formAt('2026-02-03T09:40:00', { new: '1', date: '2026-02-10' });
    form.repeat.setFrequency('weekly');
    form.quick = 'Lunch tomorrow 12:30 for 45 minutes';
    form.fillFromText();
    expect([form.title, form.startDay, form.startClock, form.lastDay, form.endClock]).toEqual([
      'Lunch',
      '2026-02-04',
      '12:30',
      '2026-02-04',
      '13:15',
    ]);
    // The weekly repeat follows the new start's weekday.
    expect(form.repeat.weekdays).toEqual([3]);
    form.quick = 'tomorrow 10:00';
    form.fillFromText();
    expect(form.errorFor('quick')).toBe(
      'Add a title, for example “drinks with Alex tomorrow at 7pm”.',
    );
    expect(form.title).toBe('Lunch');
  });

  test('a template keeps the day and takes its clock, length, texts and reminders, and no repeat', () => {
    const { form } = formAt('2026-02-03T09:40:00', {
      new: '1',
      date: '2026-02-10',
      repeat: 'daily',
    });
    form.applyTemplate('template-standup');
    expect([form.title, form.startDay, form.startClock, form.endClock, form.location]).toEqual([
      'Team standup',
      '2026-02-10',
      '09:15',
      '09:30',
      'Room 2',
    ]);
    expect(form.reminders.list).toEqual([-5]);
    expect(form.repeat.repeats).toBe(false);
  });

  test('reminder rows: adding takes the first free choice, a value already there merges, None removes', () => {
    const reminders = new ReminderOffsets([-15]);
    reminders.add();
    reminders.add();
    expect(reminders.list).toEqual([-15, 0, -5]);
    reminders.choose(2, -15);
    expect(reminders.list).toEqual([-15, 0]);
    reminders.choose(0, null);
    expect(reminders.list).toEqual([0]);
    // An offset off the list is offered in its own row as its minutes.
    reminders.replace([0, -45]);
    expect(reminders.choicesFor(1).at(-1)).toEqual({ value: -45, label: '45 minutes before' });
  });
});

describe('creating', () => {
  test('a weekly series with a reminder and one attendee out of two spellings of an address', async () => {
    const { form, sent, opened } = formAt('2026-02-03T09:40:00', { new: '1', date: '2026-02-03' });
    form.title = '  Yoga ';
    form.repeat.setFrequency('weekly');
    form.reminders.choose(0, -15);
    form.attendees = 'Ana Novak <ANA@EXAMPLE.COM>, ana@example.com';
    expect(form.dirty).toBe(true);
    expect(await form.submit()).toBe(true);
    expect(sent).toEqual([
      {
        op: 'event.series.create',
        args: {
          id: 'item:k1',
          fields: {
            title: 'Yoga',
            start: '2026-02-03T10:00',
            end: '2026-02-03T11:00',
            allDay: false,
            calendar: 'Personal',
          },
          offsets: [-15],
          attendeeEntries: [{ name: 'Ana Novak', email: 'ana@example.com' }],
          rule: { frequency: 'weekly', interval: 1, count: 12, weekdays: [2] },
        },
      },
    ]);
    expect(opened).toEqual(['item:k1']);
    expect(form.dirty).toBe(false);
  });

  test('a duplicate of an event that is gone by then says so and sends nothing', async () => {
    const { form, sent } = formAt('2026-02-03T09:40:00', { new: '1', copy: 'item:gone' });
    expect(await form.submit()).toBe(false);
    expect(form.errorFor('create')).toBe(COPY_GONE);
    expect(sent).toEqual([]);
  });
});
