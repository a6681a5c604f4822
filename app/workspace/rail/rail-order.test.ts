import { describe, expect, test } from 'vitest';
import {
  canStep,
  defaultRailOrder,
  moveRailTool,
  normaliseRailOrder,
  stepRailTool,
} from './rail-order';

const defaults = defaultRailOrder();

describe('a stored rail order', () => {
  test.each([
    ['not an object', 'rail', defaults],
    ['a group that is not a list', { top: 'search', bottom: [] }, defaults],
    ['a tool twice', { top: ['search', 'search'], bottom: [] }, defaults],
    ['a tool in both groups', { top: ['search'], bottom: ['search'] }, defaults],
    ['an unknown tool', { top: ['search', 'mail'], bottom: [] }, defaults],
    ['an id that is not text', { top: [3], bottom: [] }, defaults],
    [
      'missing tools are put back beside their default neighbours',
      { top: ['search'], bottom: ['lock'] },
      defaults,
    ],
    [
      'a user arrangement is kept and completed',
      { top: ['agenda', 'theme'], bottom: ['search', 'lock'] },
      { top: ['new-tab', 'calendars', 'agenda', 'theme'], bottom: ['search', 'settings', 'lock'] },
    ],
  ])('%s', (_name, stored, expected) => {
    expect(normaliseRailOrder(stored)).toEqual(expected);
  });
});

describe('moving a rail tool', () => {
  test.each([
    [
      'up within its area',
      'search',
      'up',
      { ...defaults, top: ['search', 'new-tab', 'calendars', 'agenda'] },
    ],
    [
      'down within its area',
      'search',
      'down',
      { ...defaults, top: ['new-tab', 'calendars', 'search', 'agenda'] },
    ],
    ['down when last does nothing', 'agenda', 'down', defaults],
    ['up when first does nothing', 'new-tab', 'up', defaults],
    ['the lock never moves', 'lock', 'up', defaults],
  ] as const)('%s', (_name, tool, direction, expected) => {
    expect(stepRailTool(defaults, tool, direction)).toEqual(expected);
  });

  test('to the other area, before a tool, and the moves that change nothing', () => {
    expect(moveRailTool(defaults, 'search', 'bottom')).toEqual({
      top: ['new-tab', 'calendars', 'agenda'],
      bottom: ['theme', 'settings', 'lock', 'search'],
    });
    expect(moveRailTool(defaults, 'search', 'bottom', 'settings').bottom).toEqual([
      'theme',
      'search',
      'settings',
      'lock',
    ]);
    expect(moveRailTool(defaults, 'mail', 'top')).toBe(defaults);
    expect(moveRailTool(defaults, 'search', 'side')).toBe(defaults);
    expect(moveRailTool(defaults, 'search', 'top', 'search')).toBe(defaults);
    expect(canStep(defaults, 'settings', 'down')).toBe(false);
  });
});
