import { beforeAll, expect, test, vi } from 'vitest';
import { loadCore, type Core } from '../core';
import { EventDrag, type DraggedItem, type DragTarget } from './event-drag.svelte';
import { CANCELLED, GOOGLE_EVENT_REFUSAL, MULTI_DAY_REFUSAL } from './grid-gestures';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

const LUNCH: DraggedItem = {
  id: 'item:l',
  title: 'Lunch',
  source: 'atrium',
  allDay: false,
  day: '2026-02-03',
  start: 720,
  end: 780,
  days: 1,
};

// Presses at `pressMinute`, lifts, moves over `target` and releases.
function dragOnce(
  item: DraggedItem,
  mode: 'move' | 'resize',
  pressMinute: number,
  target: DragTarget,
) {
  const announce = vi.fn();
  const drag = new EventDrag({ labels: core.time, today: () => '2026-02-03', announce });
  drag.press(item, mode, { x: 0, y: 0 }, pressMinute);
  drag.move({ x: 0, y: 20 }, target);
  const label = drag.state?.label;
  return { result: drag.release(), label, announce };
}

test.each<[string, DraggedItem, 'move' | 'resize', number, DragTarget, unknown]>([
  [
    'keeps the grab offset',
    LUNCH,
    'move',
    740,
    { zone: 'column', day: '2026-02-05', minute: 860 },
    { kind: 'timed', day: '2026-02-05', span: { start: 840, end: 900 } },
  ],
  [
    'stops at the last start that fits',
    LUNCH,
    'move',
    720,
    { zone: 'column', day: '2026-02-03', minute: 1430 },
    { kind: 'timed', day: '2026-02-03', span: { start: 1380, end: 1440 } },
  ],
  [
    'back on its own slot changes nothing',
    LUNCH,
    'move',
    740,
    { zone: 'column', day: '2026-02-03', minute: 745 },
    { kind: 'none' },
  ],
  [
    'onto the all-day row',
    LUNCH,
    'move',
    740,
    { zone: 'all-day', day: '2026-02-04' },
    { kind: 'all-day', day: '2026-02-04' },
  ],
  [
    'a resize keeps one slot',
    LUNCH,
    'resize',
    779,
    { zone: 'column', day: '2026-02-03', minute: 600 },
    { kind: 'resize', end: 735 },
  ],
  [
    'a resize ends by 24:00',
    LUNCH,
    'resize',
    779,
    { zone: 'column', day: '2026-02-03', minute: 1439 },
    { kind: 'resize', end: 1440 },
  ],
  [
    'a downloaded event refuses',
    { ...LUNCH, source: 'google' },
    'move',
    740,
    { zone: 'column', day: '2026-02-05', minute: 860 },
    { kind: 'refused', text: GOOGLE_EVENT_REFUSAL },
  ],
  [
    'a timed event over days refuses a column',
    { ...LUNCH, days: 2 },
    'move',
    740,
    { zone: 'column', day: '2026-02-05', minute: 860 },
    { kind: 'refused', text: MULTI_DAY_REFUSAL },
  ],
])('a drag %s', (_, item, mode, pressMinute, target, expected) => {
  expect(dragOnce(item, mode, pressMinute, target).result).toEqual(expected);
});

test('the labels and announcements of a drag', () => {
  const moved = dragOnce(LUNCH, 'move', 740, { zone: 'column', day: '2026-02-05', minute: 860 });
  expect(moved.label).toBe('Thu 5. 2. · 14:00–15:00');
  expect(moved.announce.mock.calls.map(([text]) => text)).toEqual([
    'Picked up Lunch',
    'Thu 5. 2. · 14:00–15:00',
  ]);
  expect(
    dragOnce(LUNCH, 'resize', 779, { zone: 'column', day: '2026-02-03', minute: 830 }).label,
  ).toBe('–13:45 · 1 h 45');
  const nowhere = dragOnce(LUNCH, 'move', 740, null);
  expect(nowhere.result).toEqual({ kind: 'none' });
  expect(nowhere.announce).toHaveBeenLastCalledWith(CANCELLED);
});
