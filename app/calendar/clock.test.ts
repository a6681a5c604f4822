import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { loadCore, type Core } from '../core';
import { AppClock } from './clock.svelte';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

describe('Ljubljana wall clock', () => {
  test.each([
    ['01:30 UTC in summer', Date.UTC(2026, 6, 1, 1, 30), '2026-07-01T03:30:00'],
    ['23:30 UTC in winter is the next day', Date.UTC(2026, 0, 1, 23, 30), '2026-01-02T00:30:00'],
    ['the hour before the spring switch', Date.UTC(2026, 2, 29, 0, 59, 59), '2026-03-29T01:59:59'],
    ['the spring switch', Date.UTC(2026, 2, 29, 1), '2026-03-29T03:00:00'],
    ['the autumn switch', Date.UTC(2026, 9, 25, 1), '2026-10-25T02:00:00'],
    ['midnight reads as 00, not 24', Date.UTC(2026, 1, 2, 23), '2026-02-03T00:00:00'],
    ['the sub-second part is dropped', Date.UTC(2026, 0, 1, 12, 0, 0, 750), '2026-01-01T13:00:00'],
  ])('%s', (_name, instant, expected) => {
    expect(core.time.ljubljanaNow(instant)).toBe(expected);
  });
});

describe('AppClock', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  test('reads the clock at start and every 15 seconds until stopped', () => {
    vi.setSystemTime(Date.UTC(2026, 0, 1, 22, 59, 50));
    const clock = new AppClock(core.time);
    expect(clock.now).toBe('2026-01-01T00:00:00');
    clock.start();
    expect(clock.now).toBe('2026-01-01T23:59:50');
    expect(clock.today).toBe('2026-01-01');
    vi.advanceTimersByTime(14_999);
    expect(clock.today).toBe('2026-01-01');
    vi.advanceTimersByTime(1);
    expect(clock.now).toBe('2026-01-02T00:00:05');
    expect(clock.today).toBe('2026-01-02');
    clock.stop();
    vi.advanceTimersByTime(60_000);
    expect(clock.now).toBe('2026-01-02T00:00:05');
  });

  test('starting twice keeps one timer', () => {
    let reads = 0;
    const clock = new AppClock(core.time, () => {
      reads += 1;
      return Date.UTC(2026, 5, 1);
    });
    clock.start();
    clock.start();
    vi.advanceTimersByTime(15_000);
    expect(reads).toBe(3);
    clock.stop();
  });
});
