import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../../core';
import { OverlayStack } from '../overlay-stack.svelte';
import { MenuHost } from './menu-host.svelte';
import { fakeAnchor, press } from './menu-testing';
import type { MenuItem, MenuOptions } from './menu-types';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

function hostWith(phone = false) {
  const overlays = new OverlayStack();
  const host = new MenuHost({
    overlays,
    fold: (text) => core.text.normalizeText(text),
    phone: () => phone,
  });
  return { host, overlays };
}

const ran: string[] = [];
const item = (id: string, more: Partial<MenuItem> = {}): MenuItem => ({
  id,
  label: id,
  run: () => ran.push(id),
  ...more,
});

function openAt(items: MenuItem[], options: MenuOptions = {}) {
  const { host, overlays } = hostWith();
  host.open({ x: 10, y: 20 }, items, options);
  return { host, overlays, menu: host.menu! };
}

// The labels a menu lists, headings in brackets, and "No match." when nothing can be chosen.
function listed(host: MenuHost): string[] {
  const menu = host.menu!;
  const rows = menu.rows.map((row) =>
    row.kind === 'heading'
      ? `[${row.item.label}]`
      : row.kind === 'separator'
        ? '—'
        : row.item.label,
  );
  return menu.noMatch ? [...rows, 'No match.'] : rows;
}

describe('filtering', () => {
  const items: MenuItem[] = [
    { id: 'h-cal', label: 'Calendars', group: 'cal' },
    item('Šola', { group: 'cal' }),
    item('Družina', { group: 'cal' }),
    { id: 'sep', label: '', separator: true },
    { id: 'h-go', label: 'Go to', group: 'go' },
    item('Today', { group: 'go' }),
    item('Archive', { group: 'go', searchOnly: true }),
    item('Straße', { group: 'go', disabled: 'Not here.' }),
  ];

  test.each([
    ['', ['[Calendars]', 'Šola', 'Družina', '—', '[Go to]', 'Today', 'Straße']],
    ['SOLA', ['[Calendars]', 'Šola']],
    ['druz', ['[Calendars]', 'Družina']],
    ['a', ['[Calendars]', 'Šola', 'Družina', '[Go to]', 'Today', 'Straße']],
    ['ar', ['[Go to]', 'Archive']],
    ['  to   ', ['[Go to]', 'Today']],
    ['strasse', ['[Go to]', 'Straße', 'No match.']],
    ['zzz', ['No match.']],
  ])('filter %j lists %j', (filter, expected) => {
    const { host, menu } = openAt(items, { search: 'Filter' });
    menu.setFilter(filter);
    expect(listed(host)).toEqual(expected);
  });

  test('a new opening starts with an empty filter and no toggled checks', () => {
    const { host, menu } = openAt([item('a', { keep: true })], { search: 'Filter' });
    menu.setFilter('zz');
    host.open({ x: 0, y: 0 }, [item('a', { keep: true })], { search: 'Filter' });
    expect(host.menu!.filter).toBe('');
    expect(listed(host)).toEqual(['a']);
  });
});

describe('the active item and keys', () => {
  const items: MenuItem[] = [
    item('one'),
    { id: 'sep', label: '', separator: true },
    item('two', { disabled: 'Not now.' }),
    item('three'),
    { id: 'heading', label: 'Later', group: 'later' },
    item('four', { group: 'later' }),
  ];
  const active = (host: MenuHost) => items[host.menu!.active ?? -1]?.id;

  test.each([
    { start: {}, keys: [], at: 'one' },
    { start: { initialId: 'three' }, keys: [], at: 'three' },
    { start: { initialId: 'two' }, keys: [], at: 'one' }, // a disabled choice is not started on
    { start: {}, keys: ['ArrowDown'], at: 'three' }, // the separator and disabled item skipped
    { start: {}, keys: ['ArrowUp'], at: 'four' }, // wraps from the first to the last
    { start: { initialId: 'four' }, keys: ['ArrowDown'], at: 'one' },
    { start: {}, keys: ['End', 'ArrowDown', 'ArrowDown'], at: 'three' },
    { start: { initialId: 'four' }, keys: ['Home'], at: 'one' },
  ])('$start, keys $keys → $at', ({ start, keys, at }) => {
    const { host } = openAt(items, start);
    for (const key of keys) {
      const event = press(key);
      host.keydown(event, false);
      expect(event.consumed).toBe(true);
    }
    expect(active(host)).toBe(at);
  });

  test('Home and End stay with the filter while typing; arrows still move', () => {
    const { host } = openAt(items, { search: 'Filter' });
    const home = press('End');
    host.keydown(home, true);
    expect(home.consumed).toBe(false);
    expect(active(host)).toBe('one');
    host.keydown(press('ArrowDown'), true);
    expect(active(host)).toBe('three');
  });

  test('typing starts on the first match, not on the radio choice', () => {
    const { host, menu } = openAt(items, { initialId: 'four', search: 'Filter' });
    menu.setFilter('o'); // one, two, four
    expect(active(host)).toBe('one');
    menu.setFilter('');
    expect(active(host)).toBe('four');
  });

  test('a radio menu checks its chosen item unless the items say otherwise', () => {
    const { menu } = openAt([item('a'), item('b'), item('c', { checked: true })], {
      initialId: 'b',
    });
    expect(menu.request.items.map((it) => menu.shownChecked(it))).toEqual([false, true, true]);
  });

  test('hovering makes only choosable items active', () => {
    const { host, menu } = openAt(items);
    menu.hover(2);
    expect(active(host)).toBe('one');
    menu.hover(5);
    expect(active(host)).toBe('four');
  });

  test('Escape closes and is consumed; Tab closes and goes on to move focus', () => {
    for (const [key, consumed] of [
      ['Escape', true],
      ['Tab', false],
    ] as const) {
      const { host, overlays } = openAt(items);
      const event = press(key);
      host.keydown(event, false);
      expect([host.current, overlays.size, event.consumed]).toEqual([undefined, 0, consumed]);
    }
  });

  test('Backspace in an empty filter steps back only when the request can', () => {
    let back = 0;
    const { host, menu } = openAt(items, { search: 'Filter', back: () => back++ });
    menu.setFilter('t');
    host.keydown(press('Backspace'), true);
    expect([host.current !== undefined, back]).toEqual([true, 0]);
    menu.setFilter('');
    host.keydown(press('Backspace'), true);
    expect([host.current, back]).toEqual([undefined, 1]);

    const plain = openAt(items, { search: 'Filter' });
    const event = press('Backspace');
    plain.host.keydown(event, true);
    expect([plain.host.current !== undefined, event.consumed]).toEqual([true, false]);
  });
});

describe('choosing', () => {
  test('Enter runs the active item after the menu has closed; disabled items never run', () => {
    const { host, overlays } = hostWith();
    const seen: unknown[] = [];
    host.open({ x: 0, y: 0 }, [
      item('off', { disabled: 'Already first.' }),
      { id: 'go', label: 'Go', run: () => seen.push(host.current, overlays.size) },
    ]);
    host.choose(0);
    expect(host.current).toBeDefined();
    host.keydown(press('Enter'), false);
    expect(seen).toEqual([undefined, 0]);
  });

  test('a keep item toggles its check and stays open; Enter on it closes afterwards', () => {
    ran.length = 0;
    const items = [item('bold', { keep: true }), item('italic', { keep: true, checked: true })];
    const { host, menu } = openAt(items);
    host.choose(0);
    host.choose(1);
    expect(items.map((it) => menu.shownChecked(it))).toEqual([true, false]);
    host.keydown(press(' '), false); // Space on the active (first) keeps it open
    expect(menu.shownChecked(items[0]!)).toBe(false);
    expect(host.current).toBeDefined();
    host.keydown(press('Enter'), false);
    expect(ran).toEqual(['bold', 'italic', 'bold', 'bold']);
    expect(host.current).toBeUndefined();
  });

  test('Space in the filter types a blank instead of choosing', () => {
    const { host } = openAt([item('a')], { search: 'Filter' });
    const space = press(' ');
    host.keydown(space, true);
    expect([space.consumed, host.current !== undefined]).toEqual([false, true]);
  });
});

describe('opening and closing', () => {
  test('an anchored menu starts 4 px below its left edge and returns focus there', () => {
    const { host } = hostWith();
    const anchor = fakeAnchor({ left: 40, top: 100, bottom: 130 });
    const request = host.open(anchor.element, [item('a')]);
    expect([request.x, request.y, request.label]).toEqual([40, 134, 'Actions']);
    host.close();
    expect(anchor.focused).toEqual([{ preventScroll: true }]);
  });

  test('toggling from the same anchor closes the menu it opened', () => {
    const { host } = hostWith();
    const anchor = fakeAnchor();
    host.toggle(anchor.element, [item('a')]);
    expect(host.isOpenFor(anchor.element)).toBe(true);
    host.toggle(anchor.element, [item('a')]);
    expect(host.current).toBeUndefined();
  });

  test('an anchor that left the document is not refocused', () => {
    const { host } = hostWith();
    const anchor = fakeAnchor();
    host.open(anchor.element, [item('a')]);
    anchor.isConnected = false;
    host.close();
    expect(anchor.focused).toEqual([]);
  });

  test('opening replaces the open menu, which closes as any other', () => {
    const { host, overlays } = hostWith();
    const closed: string[] = [];
    host.open({ x: 0, y: 0 }, [item('a')], { onClose: () => closed.push('first') });
    host.open({ x: 5, y: 5 }, [item('b')], { label: 'Second', onClose: () => closed.push('2') });
    expect([closed, overlays.size, host.current?.label]).toEqual([['first'], 1, 'Second']);
    expect(overlays.closeTop()).toBe(true); // Escape through the workspace
    expect([closed, host.current]).toEqual([['first', '2'], undefined]);
  });

  test.each([
    { phone: false, on: 'outside', closes: true },
    { phone: false, on: 'anchor', closes: false },
    { phone: true, on: 'outside', closes: false }, // the backdrop closes it there
  ])('a press on the $on (phone $phone) closes: $closes', ({ phone, on, closes }) => {
    const { host } = hostWith(phone);
    const anchor = fakeAnchor();
    host.open(anchor.element, [item('a')]);
    host.pressed((on === 'anchor' ? anchor.element : {}) as Node);
    expect(host.current === undefined).toBe(closes);
  });
});
