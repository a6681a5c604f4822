import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { DayGrid, GRID_DAYS } from './day-grid.svelte';
import { MonthGrid } from './month-grid.svelte';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

const TODAY = '2026-02-11';

describe('day grid', () => {
  test.each([
    // February 2026 begins on a Sunday, June 2026 on a Monday, March 2026 on a Sunday.
    ['2026-02-20', 'February 2026', '2026-01-26', '2026-03-08'],
    ['2026-06-10', 'June 2026', '2026-06-01', '2026-07-12'],
    ['2026-03-31', 'March 2026', '2026-02-23', '2026-04-05'],
  ])(
    'the month of %s is 42 days from the Monday on or before the 1st',
    (value, title, first, last) => {
      const grid = new DayGrid(core, { value, today: TODAY });
      const days = grid.cells.map((cell) => cell.day);
      expect(grid.title).toBe(title);
      expect(days).toHaveLength(GRID_DAYS);
      expect([days[0], days.at(-1)]).toEqual([first, last]);
      expect(core.time.weekdayOf(first)).toBe(1);
      // One day after another, with no gap.
      days
        .slice(1)
        .forEach((day, index) => expect(core.time.addDays(days[index] ?? '', 1)).toBe(day));
    },
  );

  test('cells mark the month, the weekend, today and the picked day', () => {
    const grid = new DayGrid(core, { value: '2026-02-20', today: TODAY });
    const cell = (day: string) => grid.cells.find((c) => c.day === day);
    expect(cell('2026-01-31')).toMatchObject({ inMonth: false, weekend: true, number: 31 });
    expect(cell('2026-02-11')).toMatchObject({ inMonth: true, weekend: false, today: true });
    expect(cell('2026-02-20')).toMatchObject({
      picked: true,
      today: false,
      label: 'Friday, 20 February 2026',
    });
    expect(grid.cells.filter((c) => c.picked || c.today)).toHaveLength(2);
  });

  test('it opens at the value, else near, else today', () => {
    expect(new DayGrid(core, { value: '2025-07-04', near: '2024-01-01', today: TODAY }).title).toBe(
      'July 2025',
    );
    expect(new DayGrid(core, { near: '2024-01-01', today: TODAY }).title).toBe('January 2024');
    expect(new DayGrid(core, { today: TODAY }).focus).toBe(TODAY);
  });

  test('keys walk the days and turn the page at the month’s edge', () => {
    const grid = new DayGrid(core, { value: '2026-02-27', today: TODAY });
    const walk: [string, string, string][] = [
      ['ArrowRight', '2026-02-28', 'February 2026'],
      ['ArrowRight', '2026-03-01', 'March 2026'],
      ['ArrowUp', '2026-02-22', 'February 2026'],
      ['Home', '2026-02-16', 'February 2026'],
      ['End', '2026-02-22', 'February 2026'],
      ['ArrowDown', '2026-03-01', 'March 2026'],
      ['ArrowLeft', '2026-02-28', 'February 2026'],
      ['PageUp', '2026-01-28', 'January 2026'],
      ['PageDown', '2026-02-28', 'February 2026'],
    ];
    for (const [key, focus, title] of walk) {
      expect(grid.move(key)).toBe(true);
      expect([key, grid.focus, grid.title]).toEqual([key, focus, title]);
    }
    expect(grid.move('Enter')).toBe(false);
  });

  test('paging keeps the day of the month where the month has it', () => {
    const grid = new DayGrid(core, { value: '2026-01-31', today: TODAY });
    grid.next();
    expect([grid.title, grid.focus]).toEqual(['February 2026', '2026-02-28']);
    grid.previous();
    grid.previous();
    expect([grid.title, grid.focus]).toEqual(['December 2025', '2025-12-28']);
  });
});

describe('month grid', () => {
  test('twelve months of the year, named short and labelled in full, with today’s and the picked one marked', () => {
    const grid = new MonthGrid(core, { value: '2025-08', today: TODAY });
    expect(grid.title).toBe('2025');
    expect(grid.cells.map((c) => c.short).join(' ')).toBe(
      'Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec',
    );
    expect(grid.cells[7]).toMatchObject({ month: '2025-08', label: 'August 2025', picked: true });
    expect(grid.cells.some((c) => c.current)).toBe(false);
    grid.next();
    expect(grid.title).toBe('2026');
    expect(grid.cells.filter((c) => c.current).map((c) => c.month)).toEqual(['2026-02']);
    expect(grid.cells.some((c) => c.picked)).toBe(false);
  });

  test('keys walk the months by one and by rows of three, across years', () => {
    const grid = new MonthGrid(core, { near: '2026-02-20', today: TODAY });
    const walk: [string, string][] = [
      ['ArrowDown', '2026-05'],
      ['End', '2026-12'],
      ['ArrowRight', '2027-01'],
      ['ArrowUp', '2026-10'],
      ['Home', '2026-01'],
      ['ArrowLeft', '2025-12'],
      ['PageDown', '2026-12'],
    ];
    for (const [key, focus] of walk) {
      grid.move(key);
      expect([key, grid.focus, grid.title]).toEqual([key, focus, focus.slice(0, 4)]);
    }
  });
});
