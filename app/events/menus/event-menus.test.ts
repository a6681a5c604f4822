import { beforeAll, expect, test } from 'vitest';
import { loadCore, type Core } from '../../core';
import type { EventView } from '../../core/calendar';
import type { MenuItem } from '../../overlays/menus';
import { EventMenus } from './event-menus';
import { slotAt } from './menu-places';

let core: Core;

beforeAll(async () => {
  core = await loadCore();
});

function harness(events: Record<string, Partial<EventView>> = {}) {
  const opened: { label?: string; items: readonly MenuItem[] }[] = [];
  const sheets: unknown[] = [];
  const went: string[] = [];
  const deleted: string[] = [];
  const menus = new EventMenus({
    menus: {
      open: (_at, items, options) => {
        opened.push({ label: options?.label, items });
        return undefined as never;
      },
    },
    sheets: { open: (kind, args) => sheets.push([kind, args]) },
    calendar: {
      eventView: (id) => (events[id] ? ({ id, ...events[id] } as EventView) : null),
      route: (view, day) => core.calendar.route(view, day),
    },
    time: core.time,
    deletion: { deleteFromMenu: async (id) => (deleted.push(id), true) },
    go: (location) => went.push(location),
    today: () => '2026-02-04',
  });
  const choose = (label: string) => {
    const item = opened.at(-1)?.items.find((entry) => entry.label === label);
    if (!item?.run) throw new Error(`no “${label}” in the menu`);
    item.run();
  };
  const labels = () => opened.at(-1)?.items.map((item) => item.label || '—');
  return { menus, opened, sheets, went, deleted, choose, labels };
}

test.each([
  [0, 0],
  [14.9, 0],
  [615.5, 615],
  [629, 615],
  // The last slot starts at 23:45, even at the very bottom edge.
  [1439, 1425],
  [1440, 1425],
])('a pointer at minute %d of a time column is the slot at %d', (minute, slot) => {
  const column = { top: 100, height: 24 * 48 } as DOMRect;
  expect(slotAt(column, 100 + (minute * 48) / 60)).toBe(slot);
});

test('a new event late in the evening ends on the next day', () => {
  const h = harness();
  h.menus.openPlace({ day: '2026-02-05', minute: 23 * 60 + 30 }, 'week', { x: 0, y: 0 });
  expect(h.opened[0]?.label).toBe('Calendar actions');
  expect(h.labels()).toEqual([
    'New event at 23:30…',
    'New all-day event…',
    '—',
    'Show day',
    'Show week',
    'Go to today',
  ]);
  h.choose('New event at 23:30…');
  expect(h.sheets).toEqual([
    ['event', { new: '1', date: '2026-02-05', time: '23:30', end: '00:30', endDate: '2026-02-06' }],
  ]);
  h.choose('Go to today');
  expect(h.went).toEqual([core.calendar.route('week', '2026-02-04')]);
});

test('a day without a minute offers only the all-day event of the new ones', () => {
  const h = harness();
  h.menus.openPlace({ day: '2026-02-05' }, 'month', { x: 0, y: 0 });
  expect(h.labels()?.filter((label) => label.startsWith('New'))).toEqual(['New all-day event…']);
  h.choose('New all-day event…');
  expect(h.sheets).toEqual([['event', { new: '1', date: '2026-02-05', allDay: '1' }]]);
});

test('only our own events can be deleted from their menu', () => {
  const start = '2026-02-05T10:00:00';
  const h = harness({
    'item:ours': { source: 'atrium', start },
    'item:feed': { source: 'google', start },
  });
  expect(h.menus.openEvent('item:feed', { x: 0, y: 0 })).toBe(true);
  expect(h.labels()).toEqual(['Open event details', 'Show day', 'Duplicate event…']);
  h.menus.openEvent('item:ours', { x: 0, y: 0 });
  expect(h.opened.at(-1)?.label).toBe('Event actions');
  h.choose('Open event details');
  h.choose('Duplicate event…');
  h.choose('Show day');
  h.choose('Delete event…');
  expect(h.sheets).toEqual([
    ['event', { id: 'ours' }],
    ['event', { new: '1', copy: 'item:ours' }],
  ]);
  expect(h.went).toEqual([core.calendar.route('day', '2026-02-05')]);
  expect(h.deleted).toEqual(['item:ours']);
  // An event that is gone opens nothing.
  expect(h.menus.openEvent('item:gone', { x: 0, y: 0 })).toBe(false);
});
