import { expect, test } from 'vitest';
import { defaultRailOrder } from '../rail/rail-order';
import { arrangeRailItems } from './workspace-menus';

const act = { step: () => {}, across: () => {}, reset: () => {} };

test('"Arrange rail" says why a move is unavailable, and offers the other area', () => {
  const last = arrangeRailItems(defaultRailOrder(), 'agenda', act);
  expect(last.map((item) => [item.label, item.disabled ?? false])).toEqual([
    ['Move up', false],
    ['Move down', 'Already last.'],
    ['Move to bottom area', false],
    ['', false],
    ['Reset rail order', false],
  ]);
  expect(arrangeRailItems(defaultRailOrder(), 'theme', act)[0]!.disabled).toBe('Already first.');
  expect(arrangeRailItems(defaultRailOrder(), 'theme', act)[2]!.label).toBe('Move to top area');
  expect(arrangeRailItems(defaultRailOrder(), 'lock', act)).toEqual([]);
});
