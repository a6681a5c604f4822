import { expect, test } from 'vitest';
import { placePicker, DAY_PICKER_WIDTH, MONTH_PICKER_WIDTH } from './picker-placement';

const WINDOW = { innerWidth: 1000, innerHeight: 800 };

test('without an anchor the picker sits left of the middle, a fifth of the way down', () => {
  expect(placePicker(undefined, MONTH_PICKER_WIDTH, 300, WINDOW)).toEqual({
    x: 340,
    y: 160,
    width: 320,
    maxHeight: 560,
  });
});

test('beside an anchor it goes below, and is never taller than 70 % of the window', () => {
  const anchor = { left: 100, top: 40, bottom: 70 };
  expect(placePicker(anchor, DAY_PICKER_WIDTH, 900, WINDOW)).toEqual({
    x: 100,
    y: 74,
    width: 288,
    maxHeight: 560,
  });
});

test('a window narrower than the picker keeps 8 px on each side', () => {
  const narrow = { innerWidth: 300, innerHeight: 600 };
  expect(
    placePicker({ left: 120, top: 10, bottom: 40 }, MONTH_PICKER_WIDTH, 200, narrow),
  ).toMatchObject({
    x: 8,
    width: 284,
  });
});
