import { afterEach, describe, expect, test, vi } from 'vitest';
import type { PaneSize } from '../preferences/preference-store.svelte';
import { PaneSizes } from './pane-sizes.svelte';

const saves: Record<string, PaneSize>[] = [];
const panes = (saved: Record<string, PaneSize> = {}) =>
  new PaneSizes(saved, (next) => saves.push(next));

afterEach(() => {
  saves.length = 0;
  vi.useRealTimers();
});

describe('the sidebar width', () => {
  test.each([
    [1512, 280],
    [900, 280],
    [800, 280],
    [700, 220],
  ])('at %i px the default is drawn at %i', (viewport, width) => {
    expect(panes().drawnWidth(viewport)).toBe(width);
  });

  test.each([
    [900, 420],
    [800, 320],
    [761, 281],
  ])('a saved 420 at %i px is drawn at most %i', (viewport, width) => {
    expect(panes({ tree: { size: 420 } }).drawnWidth(viewport)).toBe(width);
  });
});

describe('dragging the splitter', () => {
  test('below the snap point collapses; the flag is then taken back, keeping the width', () => {
    const sizes = panes({ tree: { size: 300 } });
    sizes.begin();
    sizes.drag(120);
    expect(sizes.snapping).toBe(true);
    expect(sizes.end()).toBe('collapsed');
    expect(saves.at(-1)).toEqual({ tree: { size: 300, collapsed: true } });
    expect(sizes.takeCollapsed()).toBe(true);
    expect(sizes.displayed).toBe(300);
  });

  test('a drag is clamped to the range and saved at once; a press without a move is nothing', () => {
    const sizes = panes();
    sizes.begin();
    expect(sizes.end()).toBe('unchanged');
    sizes.begin();
    sizes.drag(900);
    expect(sizes.end()).toBe('sized');
    expect(saves).toEqual([{ tree: { size: 420 } }]);
    sizes.reset();
    expect(saves.at(-1)).toEqual({});
  });
});

test('keyboard sizes are saved after 300 ms of quiet, or at once by a flush', () => {
  vi.useFakeTimers();
  const sizes = panes();
  sizes.setSize(296, 300);
  vi.advanceTimersByTime(200);
  sizes.setSize(312.4, 300);
  vi.advanceTimersByTime(299);
  expect(saves).toEqual([]);
  vi.advanceTimersByTime(1);
  expect(saves).toEqual([{ tree: { size: 312 } }]);
  sizes.setSize(328, 300);
  sizes.flush();
  expect(saves.at(-1)).toEqual({ tree: { size: 328 } });
  vi.advanceTimersByTime(300);
  expect(saves).toHaveLength(2);
});
