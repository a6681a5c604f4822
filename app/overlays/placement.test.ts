import { expect, test } from 'vitest';
import { placePanel } from './placement';

const view = { innerWidth: 1000, innerHeight: 800 };
const box = (left: number, top: number, bottom: number) => ({ left, top, bottom });

test.each([
  ['fits below', box(100, 100, 130), 300, { x: 100, y: 134, maxHeight: 658 }],
  [
    '100 px above the foot with room above: above',
    box(100, 670, 700),
    300,
    { x: 100, y: 366, maxHeight: 658 },
  ],
  [
    'near the right edge it moves left',
    box(950, 100, 130),
    300,
    { x: 752, y: 134, maxHeight: 658 },
  ],
  [
    'fits neither, more room above: at the top',
    box(100, 500, 530),
    600,
    { x: 100, y: 8, maxHeight: 488 },
  ],
  [
    'fits neither, more room below: below',
    box(100, 250, 280),
    600,
    { x: 100, y: 284, maxHeight: 508 },
  ],
] as const)('anchored, %s', (_name, anchor, height, expected) => {
  expect(placePanel({ anchor, width: 240, height }, view)).toEqual(expected);
});

test('at a point it is kept inside the window', () => {
  expect(placePanel({ point: { x: 990, y: 790 }, width: 240, height: 100 }, view)).toEqual({
    x: 752,
    y: 692,
    maxHeight: 784,
  });
  // A panel wider than the window keeps its left edge at 8.
  expect(placePanel({ point: { x: 0, y: 0 }, width: 2000, height: 100 }, view).x).toBe(8);
});
