import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type { Write } from '../../backend/write';
import type { EventView, StoredCatalog } from '../../core/calendar';
import type { OpResult, VaultRecord } from '../../core/session';
import { candidateIds, ItemSheetState, SETTLE_MS, type ItemSheetDeps } from './item-sheet.svelte';

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

const EVENT_TIME = { start: '2026-02-04T10:00:00', end: '2026-02-04T11:00:00', allDay: false };

function eventRecord(fields: Partial<VaultRecord> = {}): VaultRecord {
  return {
    id: 'item:k1',
    type: 'item',
    slug: 'k1',
    title: 'Lunch',
    time: { ...EVENT_TIME, source: 'atrium', calendar: 'Personal' },
    ...fields,
  };
}

function sheetOver(kind: string, id: string, record: VaultRecord | null, series = false) {
  const vault = new Map<string, VaultRecord>(record ? [[record.id, record]] : []);
  const calls: string[] = [];
  const write = vi.fn(async () => ({ txId: 't1' }) as OpResult);
  const deps: ItemSheetDeps = {
    calendar: {
      eventView: (eventId) =>
        vault.has(eventId)
          ? ({
              id: eventId,
              type: 'event',
              calendar: 'Personal',
              attendees: [],
              source: 'atrium',
              ...EVENT_TIME,
            } as EventView)
          : null,
      seriesScope: () =>
        series
          ? { frequency: 'weekly', index: 1, exception: false, affected: 3, exceptions: 0, past: 0 }
          : null,
      catalog: () => ({ calendars: [], defaultId: 'Personal' }) as unknown as StoredCatalog,
    },
    session: { record: (recordId) => vault.get(recordId) ?? null },
    kind,
    args: { id },
    write: write as unknown as Write,
    version: () => 1,
    today: () => '2026-02-04',
    open: (next, args) => calls.push(`open ${next}/${args.id}`),
    close: () => calls.push('close'),
    navigate: (route) => calls.push(`go ${route}`),
    wait: (ms) => new Promise((done) => setTimeout(done, ms)),
    focusTitle: () => calls.push('focus title'),
  };
  return { sheet: new ItemSheetState(deps), vault, calls, write };
}

test.each([
  ['event', 'k1', ['event:k1', 'item:k1']],
  ['todo', 'k1', ['todo:k1', 'item:k1']],
  ['item', 'k1', ['item:k1']],
  ['event', 'item:k1', ['item:k1']],
])('a %s sheet for %j looks up %j', (kind, id, ids) => {
  expect(candidateIds(kind, id)).toEqual(ids);
});

test('the bare id of an item event finds it; a record without a calendar time is not found', () => {
  expect(sheetOver('event', 'k1', eventRecord()).sheet.found?.record.id).toBe('item:k1');
  const untimed = eventRecord({ time: undefined, body: { slug: 'k1-note' } });
  expect(sheetOver('event', 'k1', untimed).sheet.found).toBeNull();
});

test('edits reach the series with the sheet’s scope, a single event with event.edit', async () => {
  const single = sheetOver('event', 'k1', eventRecord());
  await single.sheet.edit({ location: 'Café' });
  expect(single.write).toHaveBeenLastCalledWith(
    'event.edit',
    { id: 'item:k1', fields: { location: 'Café' } },
    {},
  );
  const member = sheetOver('event', 'k1', eventRecord(), true);
  member.sheet.scope = 'future';
  await member.sheet.edit({ title: 'Standup' }, { quiet: true });
  expect(member.write).toHaveBeenLastCalledWith(
    'event.series.edit',
    { id: 'item:k1', fields: { title: 'Standup' }, scope: 'future' },
    { quiet: true },
  );
});

test('a settling action holds off others for a moment, then the sheet closes on a gone record', async () => {
  const { sheet, vault, calls } = sheetOver('event', 'k1', eventRecord());
  const second = vi.fn(async () => undefined);
  const running = sheet.run(
    async () => {
      vault.clear();
    },
    { settle: true },
  );
  await vi.advanceTimersByTimeAsync(SETTLE_MS - 1);
  await sheet.run(second);
  expect(second).not.toHaveBeenCalled();
  expect(calls).toEqual([]);
  await vi.advanceTimersByTimeAsync(1);
  await running;
  expect(calls).toEqual(['close']);
  await sheet.run(second);
  expect(second).toHaveBeenCalledOnce();
});

test.each([
  ['still an event: the title takes focus', eventRecord(), 'focus title'],
  ['a todo now', eventRecord({ time: undefined, task: { status: 'todo' } }), 'open todo/k1'],
  [
    'a note now',
    eventRecord({ time: undefined, body: { slug: 'lunch-notes' } }),
    'close,go #/notes/lunch-notes',
  ],
  ['nothing left', eventRecord({ time: undefined }), 'close'],
])('settling an event sheet, %s', async (_, after, outcome) => {
  const { sheet, vault, calls } = sheetOver('event', 'k1', eventRecord());
  const running = sheet.run(
    async () => {
      vault.set(after.id, after);
    },
    { settle: true },
  );
  await vi.advanceTimersByTimeAsync(SETTLE_MS);
  await running;
  expect(calls.join(',')).toBe(outcome);
});

test('a sheet that went away does not settle', async () => {
  const { sheet, vault, calls } = sheetOver('event', 'k1', eventRecord());
  const running = sheet.run(
    async () => {
      vault.clear();
    },
    { settle: true },
  );
  sheet.dispose();
  await vi.advanceTimersByTimeAsync(SETTLE_MS);
  await running;
  expect(calls).toEqual([]);
});
