import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeyDispatcher } from '../../keys/key-dispatcher.svelte';
import { FakeWindow } from '../../keys/key-testing';
import { OverlayStack } from '../overlay-stack.svelte';
import { bannerShortcuts } from './banner-shortcuts';
import { BannerStack, type BannerRequest } from './banner-stack.svelte';

let overlays: OverlayStack;
let banners: BannerStack;

beforeEach(() => {
  vi.useFakeTimers();
  overlays = new OverlayStack();
  banners = new BannerStack(overlays);
});

afterEach(() => {
  banners.clear();
  vi.useRealTimers();
});

const titles = () => banners.banners.map((banner) => banner.title);
const reminder = (title: string, todo: string, key = 'r1'): BannerRequest => ({
  todo,
  key,
  title,
  meta: 'Reminder · 09:00',
});

describe('the list', () => {
  test('the host appears with the first banner and stays', () => {
    expect(banners.hostShown).toBe(false);
    const id = banners.pushBanner({ title: 'Stand-up', meta: 'Reminder' });
    banners.dismissBanner(id);
    expect(banners.hostShown).toBe(true);
  });

  test('a banner for the same record and key replaces the earlier one; others stay', () => {
    banners.pushBanner(reminder('Call Ana', 'item:a', 'r1'));
    banners.pushBanner(reminder('Call Ana again', 'item:a', 'r2'));
    banners.pushBanner(reminder('Water plants', 'item:b', 'r1'));
    const id = banners.pushBanner(reminder('Call Ana, late', 'item:a', 'r1'));
    expect(titles()).toEqual(['Call Ana again', 'Water plants', 'Call Ana, late']);
    expect(id).toBe(4);
    // Banners without a record are never taken for one another.
    banners.pushBanner({ title: 'Plain', meta: '' });
    banners.pushBanner({ title: 'Plain', meta: '' });
    expect(titles()).toEqual(['Call Ana, late', 'Plain', 'Plain']);
  });

  test('at most three are shown, each for 12 s, a paused one keeping at least 1.5 s', () => {
    for (const title of ['a', 'b', 'c', 'd']) banners.pushBanner({ title, meta: '' });
    expect(titles()).toEqual(['b', 'c', 'd']);
    const [, , d] = banners.banners;
    vi.advanceTimersByTime(11_900);
    banners.pauseBanner(d!.id);
    vi.advanceTimersByTime(100);
    expect(titles()).toEqual(['d']);
    banners.resumeBanner(d!.id);
    vi.advanceTimersByTime(1499);
    expect(titles()).toEqual(['d']);
    vi.advanceTimersByTime(1);
    expect(titles()).toEqual([]);
  });

  test('dismissWhere takes the matching banners only', () => {
    banners.pushBanner(reminder('Call Ana', 'item:a', 'r1'));
    banners.pushBanner(reminder('Call Ana later', 'item:a', 'r2'));
    banners.pushBanner(reminder('Water plants', 'item:b'));
    expect(banners.dismissWhere((banner) => banner.todo === 'item:a')).toBe(2);
    expect(titles()).toEqual(['Water plants']);
  });

  test('Done, Snooze and Open dismiss the banner before their action runs', () => {
    const seen: string[] = [];
    const note = (what: string) => () => seen.push(`${what}: ${titles().join(',')}`);
    const push = (title: string) =>
      banners.pushBanner({
        ...reminder(title, `item:${title}`),
        onDone: note('done'),
        onSnooze: (at) => seen.push(`snooze at ${at?.x},${at?.y}: ${titles().join(',')}`),
        onOpen: note('open'),
      });
    const [a, b, c] = [push('a'), push('b'), push('c')];
    banners.done(a);
    banners.snooze(b, { x: 10, y: 20 });
    banners.open(c);
    banners.open(c);
    expect(seen).toEqual(['done: b,c', 'snooze at 10,20: c', 'open: ']);
  });
});

describe('Escape', () => {
  test('with two banners and nothing else open, it dismisses the newest only', () => {
    banners.pushBanner({ title: 'older', meta: '' });
    banners.pushBanner({ title: 'newer', meta: '' });
    expect(overlays.size).toBe(1);
    expect(overlays.closeTop()).toBe(true);
    expect(titles()).toEqual(['older']);
    expect(overlays.size).toBe(1);
    expect(overlays.closeTop()).toBe(true);
    expect(titles()).toEqual([]);
    expect(overlays.closeTop()).toBe(false);
  });

  test('the entry follows the newest as banners come and go on their own', () => {
    const closedSheet: string[] = [];
    overlays.register(() => closedSheet.push('sheet'), 'sheet');
    banners.pushBanner({ title: 'a', meta: '' });
    vi.advanceTimersByTime(6000);
    banners.pushBanner({ title: 'b', meta: '' });
    vi.advanceTimersByTime(6000);
    // a timed out; b is the newest and the only banner entry.
    expect(overlays.size).toBe(2);
    overlays.closeTop();
    expect(closedSheet).toEqual(['sheet']);
    overlays.closeTop();
    expect(titles()).toEqual([]);
    banners.pushBanner({ title: 'c', meta: '' });
    vi.advanceTimersByTime(12_000);
    expect(overlays.size).toBe(0);
  });
});

describe('Alt+D and Alt+H', () => {
  let win: FakeWindow;

  beforeEach(() => {
    win = new FakeWindow();
    const keys = new KeyDispatcher({ covered: () => false });
    keys.install(win);
    keys.register(...bannerShortcuts(banners, () => ({ x: 1, y: 2 })));
  });

  const altKey = (key: string) => win.press({ key, code: `Key${key.toUpperCase()}`, altKey: true });

  test('act on the newest banner that has a record, skipping newer plain ones', () => {
    const seen: string[] = [];
    for (const title of ['a', 'b']) {
      banners.pushBanner({
        ...reminder(title, `item:${title}`),
        onDone: () => seen.push(`done ${title}`),
        onSnooze: (at) => seen.push(`snooze ${title} at ${at?.x},${at?.y}`),
      });
    }
    banners.pushBanner({ title: 'plain', meta: '' });
    expect(altKey('d').defaultPrevented).toBe(true);
    expect(altKey('h').defaultPrevented).toBe(true);
    expect(seen).toEqual(['done b', 'snooze a at 1,2']);
    expect(titles()).toEqual(['plain']);
  });

  test('go on to the page when no reminder banner offers the action', () => {
    banners.pushBanner({ title: 'plain', meta: '' });
    banners.pushBanner(reminder('no actions', 'item:a'));
    expect(altKey('d').defaultPrevented).toBe(false);
    expect(altKey('h').defaultPrevented).toBe(false);
    expect(titles()).toEqual(['plain', 'no actions']);
  });
});
