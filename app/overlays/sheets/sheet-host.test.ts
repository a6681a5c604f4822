import { expect, test } from 'vitest';
import { parseQuery, formatQuery, changeQuery, type Query } from '../../router/query';
import { SheetHost, DRAFT_DISCARDED } from './sheet-host.svelte';

// A navigator reduced to a history of query strings.
function history() {
  const entries: Query[] = [[]];
  let index = 0;
  return {
    entries,
    get loc() {
      return { query: entries[index]! };
    },
    get canBack() {
      return index > 0;
    },
    setQuery(changes: Record<string, string | null>, { replace = false } = {}) {
      const next = changeQuery(entries[index]!, changes);
      if (replace) entries[index] = next;
      else entries.splice(++index, entries.length, next);
    },
    back() {
      index -= 1;
    },
    get address() {
      return formatQuery(entries[index]!);
    },
    get length() {
      return entries.length;
    },
  };
}

function host() {
  const router = history();
  const toasts: { text: string; undo: () => void }[] = [];
  const sheets = new SheetHost(
    router,
    { show: (text, { action }) => toasts.push({ text, undo: action.run }) },
    () => null,
  );
  return { router, toasts, sheets };
}

test('one history entry for a sheet and the sheet that replaces it; closing goes back', () => {
  const { router, sheets } = host();
  sheets.open('item', { id: 'a' });
  sheets.open('item', 'b');
  expect(router.address).toBe('sheet=item/b');
  expect(router.length).toBe(2);
  sheets.close();
  expect(router.address).toBe('');
  expect(sheets.current).toBeNull();
});

test('a sheet the host did not open is closed by removing it from the address', () => {
  const { router, sheets } = host();
  router.entries[0] = parseQuery('sheet=item/a&x=1');
  sheets.close();
  expect(router.address).toBe('x=1');
});

test('a dirty sheet is discarded with a toast whose Undo reopens it with the draft', () => {
  const { router, toasts, sheets } = host();
  sheets.open('event', { new: '1', date: '2026-03-14' });
  sheets.report(true, () => ({ title: 'Lunch' }));
  sheets.discardOrClose();
  expect(sheets.current).toBeNull();
  expect(toasts.map((t) => t.text)).toEqual([DRAFT_DISCARDED]);
  toasts[0]!.undo();
  expect(sheets.current?.raw).toBe('event/new=1;date=2026-03-14');
  expect(sheets.draftFor('event/new=1;date=2026-03-14')).toEqual({ title: 'Lunch' });
  sheets.follow('item/other');
  expect(sheets.draftFor('event/new=1;date=2026-03-14')).toBeUndefined();
  expect(router.length).toBe(2);
});

test('a clean sheet just closes', () => {
  const { toasts, sheets } = host();
  sheets.open('item', 'a');
  sheets.report(false);
  sheets.discardOrClose();
  expect(toasts).toEqual([]);
  expect(sheets.current).toBeNull();
});
