import { beforeAll, expect, test, vi } from 'vitest';
import { loadCore, type Core } from '../../core';
import type { EventView } from '../../core/calendar';
import { EventTimeForm } from './event-time-form.svelte';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

function formOver(start: string, end: string, allDay = false, failure?: string) {
  const event = {
    id: 'item:k1',
    type: 'event',
    calendar: 'Personal',
    attendees: [],
    start,
    end,
    allDay,
  };
  const save = vi.fn(async (fields: Record<string, unknown>) => {
    void fields;
    return failure;
  });
  const form = new EventTimeForm({ time: core.time, event: () => event as EventView, save });
  return { form, save };
}

// The saved time, to the minute (or the day).
function saved(save: ReturnType<typeof formOver>['save']): string {
  const fields = save.mock.lastCall?.[0] as { start: string; end: string; allDay: boolean };
  const cut = fields.allDay ? 10 : 16;
  return `${fields.start.slice(0, cut)} ${fields.end.slice(0, cut)} ${fields.allDay}`;
}

test('a new start clock moves the event and keeps its length', async () => {
  const { form, save } = formOver('2026-02-04T10:00:00', '2026-02-04T11:30:00');
  expect(await form.setStartClock('11:00')).toBe(true);
  expect(saved(save)).toBe('2026-02-04T11:00 2026-02-04T12:30 false');
});

test('a clock that does not read, or the same clock, saves nothing', async () => {
  const { form, save } = formOver('2026-02-04T10:00:00', '2026-02-04T11:00:00');
  expect(await form.setStartClock('half past')).toBe(false);
  expect(await form.setEndClock('11:00')).toBe(true);
  expect(save).not.toHaveBeenCalled();
});

test('an end before the start is refused in the error line; a later end saves', async () => {
  const { form, save } = formOver('2026-02-04T10:00:00', '2026-02-04T11:00:00');
  expect(await form.setEndClock('09:30')).toBe(false);
  expect(form.error).toBe('The event must end after it starts.');
  expect(save).not.toHaveBeenCalled();
  expect(await form.setEndClock('12:15')).toBe(true);
  expect(saved(save)).toBe('2026-02-04T10:00 2026-02-04T12:15 false');
  expect(form.error).toBe('');
});

test('all-day: the last day is shown, a new start day keeps the days, unticking gives 09:00–10:00', async () => {
  const { form, save } = formOver('2026-02-03', '2026-02-06', true);
  expect([form.startDay, form.endDay]).toEqual(['2026-02-03', '2026-02-05']);
  await form.pickStartDay('2026-02-10');
  expect(saved(save)).toBe('2026-02-10 2026-02-13 true');
  await form.pickEndDay('2026-02-07');
  expect(saved(save)).toBe('2026-02-03 2026-02-08 true');
  await form.setAllDay(false);
  expect(saved(save)).toBe('2026-02-03T09:00 2026-02-05T10:00 false');
});

test('a refused save shows its message and answers false', async () => {
  const { form } = formOver('2026-02-04T10:00:00', '2026-02-04T11:00:00', false, 'Event not found');
  expect(await form.setField('location', 'Café')).toBe(false);
  expect(form.error).toBe('Event not found');
});
