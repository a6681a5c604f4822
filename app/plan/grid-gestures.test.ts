import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import {
  allDayMoveLabel,
  createRangeLabel,
  ghostDragLabel,
  ghostOpenLines,
  moveLabel,
  resizeLabel,
} from './gesture-labels';
import {
  clickSpan,
  columnDrop,
  doubleClickSpan,
  dragCreateSpan,
  dropRefusal,
  isDrag,
  isSecondClick,
  movedStart,
  resizedEnd,
  type DraggedEvent,
} from './grid-gestures';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

const at = (clock: string) => Number(clock.slice(0, 2)) * 60 + Number(clock.slice(3));

test.each([
  [{ x: 0, y: 0 }, { x: 3, y: 0 }, false],
  [{ x: 0, y: 0 }, { x: 2, y: 2 }, false], // 2.8 px diagonally
  [{ x: 0, y: 0 }, { x: 0, y: -4 }, true],
  [{ x: 10, y: 10 }, { x: 13, y: 13 }, true],
])('a press from %j to %j is a drag: %s', (from, to, drag) => {
  expect(isDrag(from, to)).toBe(drag);
});

describe('creating', () => {
  test.each([
    ['10:00', '11:30', '10:00–11:45'],
    ['10:07', '11:29', '10:00–11:30'],
    ['11:29', '10:07', '10:00–11:30'], // drawn upwards
    ['22:00', '24:30', '22:00–24:00'], // past the end of the day
    ['00:10', '00:12', '00:00–00:15'],
  ])('a drag from %s to %s covers %s', (from, to, range) => {
    expect(ghostDragLabel(core.time, dragCreateSpan(at(from), at(to))).split(' · ')[0]).toBe(range);
  });

  test.each([
    ['10:20', '10:15–10:45'],
    ['23:20', '23:15–23:45'],
    ['23:50', '23:30–24:00'],
    ['23:59', '23:30–24:00'],
  ])('a click at %s draws %s', (click, range) => {
    expect(ghostOpenLines('', clickSpan(at(click)))).toEqual(['New event', range]);
  });

  test.each([
    ['10:20', '10:00–11:00'],
    ['10:45', '10:30–11:30'],
    ['23:50', '23:00–24:00'],
  ])('a double click after a click at %s gives %s', (click, range) => {
    expect(ghostOpenLines('Lunch', doubleClickSpan(at(click)))).toEqual(['Lunch', range]);
  });

  const first = { at: 1000, point: { x: 100, y: 100 }, column: '2026-02-11' };
  test.each([
    [{ ...first, at: 1450 }, true],
    [{ ...first, at: 1451 }, false],
    [{ ...first, at: 1200, point: { x: 108, y: 100 } }, true],
    [{ ...first, at: 1200, point: { x: 106, y: 106 } }, false],
    [{ ...first, at: 1200, column: '2026-02-12' }, false],
  ])('a second press %j makes a double click: %s', (second, double) => {
    expect(isSecondClick(first, second)).toBe(double);
  });

  test('the ghost and the popover name the range', () => {
    const span = dragCreateSpan(at('10:00'), at('11:15'));
    expect(ghostDragLabel(core.time, span)).toBe('10:00–11:30 · 1 h 30');
    expect(createRangeLabel(core.time, '2026-02-11', { day: '2026-02-12', span })).toBe(
      'Thu 12. 2. · 10:00–11:30',
    );
    expect(
      createRangeLabel(core.time, '2026-02-11', { first: '2026-02-12', last: '2026-02-13' }),
    ).toBe('Thu 12. 2.–Fri 13. 2.');
    expect(
      createRangeLabel(core.time, '2026-02-11', { first: '2026-02-12', last: '2026-02-12' }),
    ).toBe('Thu 12. 2.');
  });
});

describe('moving', () => {
  const hour = { allDay: false, day: '2026-02-11', start: at('10:00'), end: at('11:00') } as const;

  test.each([
    // pointer, grab offset, length, new start
    ['10:20', 20, 60, '10:00'], // picked up and not moved
    ['12:27', 20, 60, '12:00'], // 12:07 snaps down
    ['12:28', 20, 60, '12:15'], // 12:08 snaps up
    ['23:50', 20, 60, '23:00'], // would end after 24:00
    ['23:50', 0, 50, '23:10'], // the last start that fits
    ['00:10', 30, 60, '00:00'],
  ])(
    'pointer at %s, grabbed %i min in, %i min long: starts %s',
    (pointer, offset, length, start) => {
      expect(movedStart(at(pointer), offset, length)).toBe(at(start));
    },
  );

  test.each([
    ['same day, same slot', hour, '2026-02-11', '10:00', undefined],
    ['same day, later', hour, '2026-02-11', '10:15', ['2026-02-11', '10:15–11:15']],
    ['same slot, next day', hour, '2026-02-12', '10:00', ['2026-02-12', '10:00–11:00']],
    [
      'all-day into the grid',
      { allDay: true, day: '2026-02-11' },
      '2026-02-11',
      '09:00',
      ['2026-02-11', '09:00–10:00'],
    ],
  ] as const)('%s', (_, event, day, start, expected) => {
    const drop = columnDrop(event, day, at(start));
    if (expected === undefined) {
      expect(drop).toEqual({ changed: false });
    } else {
      expect(
        drop.changed && [
          drop.day,
          moveLabel(core.time, '2026-02-11', drop.day, drop.span).split(' · ')[1],
        ],
      ).toEqual(expected);
    }
  });

  test('the label names the target day and the range', () => {
    const drop = columnDrop(hour, '2026-02-12', at('14:00'));
    expect(drop.changed && moveLabel(core.time, '2026-02-11', drop.day, drop.span)).toBe(
      'Thu 12. 2. · 14:00–15:00',
    );
    expect(allDayMoveLabel(core.time, '2026-02-11', '2026-02-13')).toBe('Fri 13. 2.');
  });

  const event = (over: Partial<DraggedEvent>): DraggedEvent => ({
    title: 'Offsite',
    source: 'atrium',
    allDay: false,
    days: 1,
    ...over,
  });
  test.each([
    [{}, 'column', undefined],
    [{ source: 'google' }, 'column', 'Open this Google event to change its date or time.'],
    [{ source: 'ical' }, 'column', 'This event is read-only.'],
    [{ source: undefined }, 'all-day', 'This event is read-only.'],
    [
      { source: 'google', allDay: true },
      'all-day',
      'Offsite comes from Google Calendar. Open its details to change it.',
    ],
    [{ days: 2 }, 'column', 'Change multi-day events in their event details.'],
    [{ days: 2 }, 'all-day', 'Change multi-day events in their event details.'],
    [{ allDay: true, days: 3 }, 'column', 'Change multi-day events in their event details.'],
    [{ allDay: true, days: 3 }, 'all-day', undefined],
  ] as const)('%j dropped on a %s: %s', (over, zone, refusal) => {
    expect(dropRefusal(event(over), zone)).toBe(refusal);
  });
});

describe('resizing', () => {
  test.each([
    ['10:00', '11:07', '11:00'],
    ['10:00', '11:08', '11:15'],
    ['10:00', '10:05', '10:15'], // never shorter than a slot
    ['10:00', '09:00', '10:15'], // dragged above the start
    ['23:00', '23:59', '24:00'],
  ])('a block from %s pulled to %s ends %s', (start, pointer, end) => {
    expect(resizedEnd(at(pointer), at(start))).toBe(at(end));
  });

  test.each([
    ['10:00', '10:45', '–10:45 · 45 min'],
    ['10:00', '12:00', '–12:00 · 2 h'],
    ['22:30', '24:00', '–24:00 · 1 h 30'],
  ])('from %s to %s reads %s', (start, end, label) => {
    expect(resizeLabel(core.time, at(start), at(end))).toBe(label);
  });
});
