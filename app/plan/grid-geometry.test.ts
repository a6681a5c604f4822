import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import type { DayEntry, LayoutBlock } from '../core/calendar';
import {
  blockBox,
  blockLines,
  blockStyle,
  hourHeight,
  hourLabels,
  initialScrollTop,
  isPastEntry,
  minuteAt,
  pixelsOf,
  showsResizeGrip,
} from './grid-geometry';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

function entry(start: string, end: string, title = 'Standup'): DayEntry {
  const id = `item:${start}`;
  return {
    kind: 'event',
    id,
    date: '2026-02-11',
    title,
    allDay: false,
    start,
    end,
    color: 'teal',
    icon: 'calendar',
  };
}

function lanes(...entries: DayEntry[]): LayoutBlock[] {
  return core.calendar.layoutLanes(entries);
}

describe('minutes and pixels', () => {
  test.each([
    [false, 48, 600, 480],
    [true, 56, 600, 560],
  ])('narrow %s: %i px an hour, 10:00 at %i px', (narrow, hour, minute, px) => {
    expect(hourHeight(narrow)).toBe(hour);
    expect(pixelsOf(minute, hour)).toBe(px);
    expect(minuteAt(px, hour)).toBe(minute);
  });

  test.each([
    [-10, 0],
    [47.9, 59],
    [24 * 48, 1439],
    [5000, 1439],
  ])('a point at %d px is minute %i of the day', (y, minute) => {
    expect(minuteAt(y, 48)).toBe(minute);
  });
});

describe('hour labels', () => {
  test('01:00 to 23:00, all shown when today is not', () => {
    const labels = hourLabels(undefined);
    expect(labels.map((l) => l.text)).toEqual(
      Array.from({ length: 23 }, (_, i) => `${String(i + 1).padStart(2, '0')}:00`),
    );
    expect(labels.filter((l) => l.hidden)).toEqual([]);
    expect(labels[9]).toEqual({ text: '10:00', top: 480, hidden: false });
  });

  test.each([
    // now, grid height, hidden labels
    [10 * 60 + 20, undefined, ['10:00']], // 16 px below 10:00
    [10 * 60 + 30, undefined, []], // 24 px from both
    [10 * 60 + 40, undefined, ['11:00']],
    [10 * 60 + 30, 2 * 1152, []],
    [10 * 60 + 5, 1344, ['10:00']], // narrow hours, measured
    [20, undefined, []], // no label at 00:00
  ])('now at minute %i, grid %s px: %j hidden', (now, height, hidden) => {
    const labels = hourLabels(now, height);
    expect(labels.filter((l) => l.hidden).map((l) => l.text)).toEqual(hidden);
  });
});

test.each([
  [undefined, 48, 7 * 48],
  [14 * 60 + 30, 48, 12.5 * 48],
  [60, 56, 0],
])('the grid opens with now at %s at %d px an hour scrolled to %d px', (now, hour, top) => {
  expect(initialScrollTop(now, hour)).toBe(top);
});

describe('blocks', () => {
  test('overlapping events share the column less the insets, each 2 px narrower and shorter', () => {
    const [first, second, third] = lanes(
      entry('09:00', '10:00'),
      entry('09:30', '10:30'),
      entry('10:00', '11:00'),
    );
    expect(blockBox(first!, 48, 204)).toEqual({ top: 432, height: 46, left: 2, width: 98 });
    expect(blockBox(second!, 48, 204)).toEqual({ top: 456, height: 46, left: 102, width: 98 });
    expect(blockBox(third!, 48, 204)).toEqual({ top: 480, height: 46, left: 2, width: 98 });
    expect(blockStyle(second!, 48)).toBe(
      'top: 456px; height: 46px; left: calc(2px + (100% - 4px) / 2 * 1); width: calc((100% - 4px) / 2 - 2px)',
    );
  });

  test.each([
    // start, end, lines, grip
    ['09:00', '09:05', ['09:00 Standup'], false],
    ['09:00', '09:29', ['09:00 Standup'], false],
    ['09:00', '09:30', ['09:00 Standup'], true],
    ['09:00', '09:40', ['Standup', '09:00–09:40'], true],
    ['22:00', '24:00', ['Standup', '22:00–24:00'], true],
  ])('%s–%s writes %j, grip %s', (start, end, lines, grip) => {
    const [block] = lanes(entry(start, end));
    expect(blockLines(block!)).toEqual(lines);
    expect(showsResizeGrip(block!, true)).toBe(grip);
    expect(showsResizeGrip(block!, false)).toBe(false);
  });

  test.each([
    ['10:00', '2026-02-11T10:00:00', false],
    ['10:00', '2026-02-11T10:00:01', true],
    ['24:00', '2026-02-11T23:59:59', false],
    ['24:00', '2026-02-12T00:00:01', true],
  ])('a block ending %s is past at %s: %s', (end, now, past) => {
    expect(isPastEntry(entry('09:00', end), now)).toBe(past);
  });
});
