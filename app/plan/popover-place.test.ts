import { expect, test } from 'vitest';
import { edgeScroll, EDGE_SCROLL_STEP_PX } from './grid-frame';
import { popoverPlace } from './popover-place';

const AREA = { left: 100, top: 100, right: 1000, bottom: 700 };
const SIZE = { width: 280, height: 140 };

test.each([
  [
    'to the right of the ghost',
    { left: 200, top: 300, right: 300, bottom: 360 },
    { x: 308, y: 300 },
  ],
  [
    'to its left when the right has no room',
    { left: 800, top: 300, right: 900, bottom: 360 },
    { x: 512, y: 300 },
  ],
  [
    'held inside the area’s bottom',
    { left: 200, top: 650, right: 300, bottom: 690 },
    { x: 308, y: 552 },
  ],
  [
    'held inside the area’s top',
    { left: 200, top: 40, right: 300, bottom: 120 },
    { x: 308, y: 108 },
  ],
])('the create popover opens %s', (_, ghost, place) => {
  expect(popoverPlace(ghost, AREA, SIZE)).toEqual(place);
});

test.each([
  [120, 125, -EDGE_SCROLL_STEP_PX], // near the top, moving up
  [120, 110, 0], // near the top, coming in from above
  [400, 400, 0],
  [690, 680, EDGE_SCROLL_STEP_PX],
  [750, 740, 0], // beyond the area
])('a pointer at %i (from %i) scrolls the grid by %i', (y, previous, step) => {
  expect(edgeScroll(AREA, y, previous)).toBe(step);
});
