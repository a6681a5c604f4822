import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { calendarDatesOf } from './calendar-address';
import { FakeRouterWindow } from './fake-router-window';
import { Router } from './router.svelte';

const TODAY = '2026-01-07'; // its week starts on 2026-01-05
const THIS_WEEK = '#/calendar/week/2026-01-05';
let core: Core;

beforeAll(async () => {
  core = await loadCore();
});

interface Setup {
  hash?: string;
  state?: unknown;
  phone?: boolean;
  preferredView?: () => unknown;
}

function setup({
  hash = '',
  state = null,
  phone = false,
  preferredView = () => undefined,
}: Setup = {}) {
  const win = new FakeRouterWindow(hash, state);
  const router = new Router({
    window: win,
    dates: calendarDatesOf(core),
    today: () => TODAY,
    phone: () => phone,
    preferredView,
  });
  return { win, router };
}

const flags = (router: Router) => [router.canBack, router.canForward];

describe('following the route to a page', () => {
  test.each([
    ['an empty location', '', THIS_WEEK],
    ['the inbox', '#/inbox', THIS_WEEK],
    ['the old plan address with a sheet', '#/plan?sheet=event/a', `${THIS_WEEK}?sheet=event/a`],
    [
      'a week by its Wednesday with a sheet',
      '#/calendar/week/2026-01-07?sheet=event/abc',
      `${THIS_WEEK}?sheet=event/abc`,
    ],
  ])('%s lands on its calendar address without new history entries', (_name, hash, landing) => {
    const { win, router } = setup({ hash });
    router.start();
    expect(router.settle()).toEqual({ kind: 'redirected', to: landing });
    expect(router.hash).toBe(landing);
    expect(win.entries).toEqual([{ hash: landing, state: { atrium: 0 } }]);
    expect(flags(router)).toEqual([false, false]);
  });

  test('a page location stays; an unknown one stays to be shown as unavailable', () => {
    const { router } = setup({ hash: '#/calendar/day/2026-03-14' });
    router.start();
    expect(router.settle()).toEqual({ kind: 'stay' });
    router.go('#/mail');
    expect(router.settle()).toEqual({ kind: 'stay' });
    expect(router.loc.route).toEqual({ kind: 'page', page: 'mail', params: {} });
  });

  test('the settings address returns to the last calendar location and asks for settings', () => {
    const { win, router } = setup({ hash: '#/calendar/day/2026-03-14?sheet=event/a' });
    router.start();
    router.settle();
    router.go('#/settings');
    expect(router.settle()).toEqual({
      kind: 'settings',
      to: '#/calendar/day/2026-03-14?sheet=event/a',
    });
    expect(win.entries.map((entry) => entry.hash)).toEqual([
      '#/calendar/day/2026-03-14?sheet=event/a',
      '#/calendar/day/2026-03-14?sheet=event/a',
    ]);
  });

  test('settings before any calendar page goes through the calendar to this week', () => {
    const { router } = setup({ hash: '#/settings' });
    router.start();
    expect(router.settle()).toEqual({ kind: 'settings', to: THIS_WEEK });
  });

  test('the preferred view and the screen width choose the view; an unreadable preference is ignored', () => {
    const month = setup({ preferredView: () => 'month' });
    month.router.settle();
    expect(month.router.hash).toBe('#/calendar/month/2026-01');
    const broken = setup({
      phone: true,
      preferredView: () => {
        throw new Error('malformed');
      },
    });
    broken.router.settle();
    expect(broken.router.hash).toBe('#/calendar/day/2026-01-07');
    const odd = setup({ preferredView: () => ({ view: 'month' }) });
    odd.router.settle();
    expect(odd.router.hash).toBe(THIS_WEEK);
  });
});

describe('history', () => {
  test('go A, go B, back: Forward is possible; go C discards it', () => {
    const { win, router } = setup({ hash: '#/calendar/day/2026-01-01' });
    router.start();
    router.go('#/calendar/day/2026-01-02');
    router.go('#/calendar/day/2026-01-03');
    expect(flags(router)).toEqual([true, false]);
    router.back();
    expect(router.hash).toBe('#/calendar/day/2026-01-02');
    expect(flags(router)).toEqual([true, true]);
    router.go('#/calendar/day/2026-01-09');
    expect(flags(router)).toEqual([true, false]);
    expect(win.entries.map((entry) => entry.state)).toEqual([
      { atrium: 0 },
      { atrium: 1 },
      { atrium: 2 },
    ]);
  });

  test('going to the current location does nothing unless asked to replace', () => {
    const { win, router } = setup({ hash: '#/calendar/day/2026-01-01' });
    router.start();
    expect(router.go('/calendar/day/2026-01-01')).toBe('unchanged');
    expect(router.go('#/calendar/day/2026-01-01', { replace: true })).toBe('replaced');
    expect(win.entries).toHaveLength(1);
  });

  test('a replacement keeps the entry index; a push after it still counts from there', () => {
    const { win, router } = setup({ hash: '#/a' });
    router.start();
    router.go('#/b');
    router.go('#/c', { replace: true });
    expect(win.entries).toEqual([
      { hash: '#/a', state: { atrium: 0 } },
      { hash: '#/c', state: { atrium: 1 } },
    ]);
    expect(flags(router)).toEqual([true, false]);
  });

  test('a refused history write falls back to setting the hash, counted once', () => {
    const { win, router } = setup({ hash: '#/a' });
    router.start();
    win.refuseHistory = true;
    expect(router.go('#/b')).toBe('pushed');
    expect(win.hash).toBe('#/b');
    expect(router.hash).toBe('#/b');
    expect(flags(router)).toEqual([true, false]);
  });

  test('a step that throws is ignored', () => {
    const { win, router } = setup({ hash: '#/a' });
    win.back = () => {
      throw new Error('unloading');
    };
    router.start();
    expect(() => router.back()).not.toThrow();
    expect(router.hash).toBe('#/a');
  });

  test('a reloaded page adopts the index of its entry and can go back', () => {
    const { win, router } = setup({ hash: '#/b', state: { atrium: 3, other: 'kept' } });
    router.start();
    expect(flags(router)).toEqual([true, false]);
    expect(win.historyState()).toEqual({ atrium: 3, other: 'kept' });
  });

  test.each([
    ['no state', null],
    ['a negative index', { atrium: -1 }],
    ['a fractional index', { atrium: 1.5 }],
    ['a text index', { atrium: '2' }],
  ])('an entry with %s is written as the first', (_name, state) => {
    const { win, router } = setup({ hash: '#/a', state });
    router.start();
    expect(win.historyState()).toEqual({ atrium: 0 });
    expect(flags(router)).toEqual([false, false]);
  });

  test.each([
    ['with popstate', true],
    ['with hashchange only', false],
  ])('a followed link (%s) is one new entry, and Back returns', (_name, popstate) => {
    const { win, router } = setup({ hash: '#/a' });
    router.start();
    win.followLink('#/b', { popstate });
    expect(router.hash).toBe('#/b');
    expect(win.historyState()).toEqual({ atrium: 1 });
    expect(flags(router)).toEqual([true, false]);
    router.back();
    expect(router.hash).toBe('#/a');
    expect(flags(router)).toEqual([false, true]);
  });

  test('a stepped-to entry without an index keeps its other state keys', () => {
    const { win, router } = setup({ hash: '#/a' });
    router.start();
    router.go('#/b');
    win.entries = [...win.entries, { hash: '#/c', state: { scroll: 5 } }];
    router.forward();
    expect(router.hash).toBe('#/c');
    expect(win.historyState()).toEqual({ scroll: 5, atrium: 2 });
    expect(flags(router)).toEqual([true, false]);
  });

  test('stop removes the listeners', () => {
    const { win, router } = setup({ hash: '#/a' });
    const stop = router.start();
    expect(win.listening()).toBe(2);
    stop();
    expect(win.listening()).toBe(0);
    win.followLink('#/b');
    expect(router.hash).toBe('#/a');
  });
});

describe('query changes', () => {
  test('opening a sheet pushes one entry; Back closes it on the same plan location', () => {
    const { win, router } = setup({ hash: THIS_WEEK });
    router.start();
    router.setQuery({ sheet: 'event/abc' });
    expect(router.hash).toBe(`${THIS_WEEK}?sheet=event/abc`);
    expect(win.entries).toHaveLength(2);
    router.back();
    expect(router.hash).toBe(THIS_WEEK);
    expect(router.loc.route).toEqual({
      kind: 'page',
      page: 'plan',
      params: { view: 'week', date: '2026-01-05' },
    });
  });

  test.each([
    ['a changed key keeps its place', { a: '9' }, '#/x?a=9&b=2'],
    ['a new key is appended, encoded', { c: 'x y' }, '#/x?a=1&b=2&c=x%20y'],
    ['an empty value removes the key', { a: '' }, '#/x?b=2'],
    ['null removes the key', { b: null }, '#/x?a=1'],
    ['removing every key drops the mark', { a: null, b: undefined }, '#/x'],
  ])('%s', (_name, changes, to) => {
    const { router } = setup({ hash: '#/x?a=1&b=2' });
    router.start();
    router.setQuery(changes, { replace: true });
    expect(router.hash).toBe(to);
  });
});

describe('scroll memory', () => {
  test('written before leaving, keyed without the query; not for query changes', () => {
    const { win, router } = setup({ hash: `${THIS_WEEK}?sheet=event/a` });
    router.start();
    win.offsets = { '#main': 120, agenda: 40 };
    router.go('#/calendar/day/2026-01-07');
    expect(router.scrollPositions(THIS_WEEK)).toEqual({ '#main': 120, agenda: 40 });

    win.offsets = { '#main': 300 };
    router.setQuery({ sheet: 'event/b' });
    expect(router.scrollPositions('#/calendar/day/2026-01-07')).toBeUndefined();

    win.offsets = { '#main': 55 };
    router.back();
    expect(router.scrollPositions('#/calendar/day/2026-01-07?anything')).toEqual({ '#main': 55 });
  });
});
