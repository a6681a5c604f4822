import { expect, test } from 'vitest';
import { placeReminderPopover } from './popover-place';

const WINDOW = { innerWidth: 1000, innerHeight: 800 };
const SIZE = { width: 280, height: 300 };

test.each([
  ['below the anchor, right edges in line', { right: 900, bottom: 100 }, SIZE, { x: 620, y: 104 }],
  ['an anchor near the left edge keeps 8 px', { right: 120, bottom: 100 }, SIZE, { x: 8, y: 104 }],
  [
    'an anchor past the right edge keeps 8 px',
    { right: 1000, bottom: 100 },
    SIZE,
    { x: 712, y: 104 },
  ],
  ['an anchor near the bottom keeps 8 px', { right: 900, bottom: 700 }, SIZE, { x: 620, y: 492 }],
  ['no anchor: centred, a fifth of the way down', undefined, SIZE, { x: 360, y: 160 }],
  [
    'taller than the window: held to it, from the top edge',
    { right: 900, bottom: 100 },
    { width: 280, height: 900 },
    { x: 620, y: 8 },
  ],
])('%s', (_, anchor, size, place) => {
  expect(placeReminderPopover(anchor, size, WINDOW)).toEqual({ ...place, maxHeight: 784 });
});
