import { expect, test } from 'vitest';
import { candidateIndex } from './region-cycle';

// Four regions present: rail 0, sidebar 1, reading 2, sheet 3.
test.each([
  ['F6 from outside every region goes to the first', -1, 1, 0],
  ['Shift+F6 from outside goes to the last', -1, -1, 3],
  ['F6 from the rail goes to the sidebar', 0, 1, 1],
  ['F6 from the last wraps to the first', 3, 1, 0],
  ['Shift+F6 from the first wraps to the last', 0, -1, 3],
] as const)('%s', (_name, from, direction, expected) => {
  expect(candidateIndex(from, 4, direction, 1)).toBe(expected);
});

test('later candidates go on around the ring', () => {
  expect([1, 2, 3, 4].map((t) => candidateIndex(2, 4, 1, t))).toEqual([3, 0, 1, 2]);
  expect([1, 2, 3].map((t) => candidateIndex(-1, 3, -1, t))).toEqual([2, 1, 0]);
});
