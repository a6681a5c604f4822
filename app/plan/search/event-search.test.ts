import { expect, test, vi } from 'vitest';
import type { CalendarEntry, StoredCatalog } from '../../core/calendar';
import { EventSearch, SEARCH_PAGE } from './event-search.svelte';

const calendar = (id: string, visible = true): CalendarEntry => ({
  id,
  name: id,
  color: 'teal',
  visible,
  source: { kind: 'local' },
});

function searchOver(calendars: CalendarEntry[]) {
  const catalog = (): StoredCatalog => ({
    version: 1,
    calendars,
    defaultId: 'Personal',
    templates: [],
  });
  const searchEvents = vi.fn(() => ({ events: [], total: 1 }));
  const search = new EventSearch(
    { catalog, searchEvents },
    () => 0,
    () => ({ first: '2026-02-02', last: '2026-02-08' }),
  );
  return { search, searchEvents };
}

test('the results ask the core with the filters, and every change shows the first hundred again', () => {
  const { search, searchEvents } = searchOver([calendar('Personal'), calendar('Work')]);
  search.setText('  cafe ');
  expect(search.results.total).toBe(1);
  expect(searchEvents).toHaveBeenLastCalledWith('cafe', undefined, undefined, SEARCH_PAGE);
  expect(search.countLabel).toBe('1 event · All dates');
  search.showMore();
  search.setCalendar('Work');
  search.setScope('period');
  void search.results;
  expect(searchEvents).toHaveBeenLastCalledWith(
    'cafe',
    'Work',
    { first: '2026-02-02', last: '2026-02-08' },
    SEARCH_PAGE,
  );
  expect(search.countLabel).toBe('1 event');
  search.showMore();
  search.periodChanged();
  expect(search.shown).toBe(SEARCH_PAGE);
});

test('a chosen calendar that is hidden means all calendars again; blank text searches nothing', () => {
  const { search, searchEvents } = searchOver([calendar('Personal'), calendar('Work', false)]);
  search.setCalendar('Work');
  expect(search.calendar).toBe('');
  expect(search.visibleCalendars.map((entry) => entry.id)).toEqual(['Personal']);
  search.setText('   ');
  expect(search.active).toBe(false);
  expect(search.results).toEqual({ events: [], total: 0 });
  expect(searchEvents).not.toHaveBeenCalled();
});
