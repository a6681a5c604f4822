import { expect, test } from 'vitest';
import { dropTarget, RailDrag, type GroupLayout } from './rail-drag.svelte';

const tool = (id: string, top: number) => ({
  id,
  box: { left: 10, top, right: 46, bottom: top + 40 },
});
const groups: GroupLayout[] = [
  {
    area: 'top',
    box: { left: 10, top: 40, right: 46, bottom: 216 },
    tools: [tool('calendars', 40), tool('agenda', 84)],
  },
  { area: 'bottom', box: { left: 10, top: 600, right: 46, bottom: 644 }, tools: [] },
];

test('a press becomes a drag only past 8 px, and the click after it is swallowed', () => {
  const drag = new RailDrag();
  drag.press('agenda', 20, 100);
  expect(drag.move(25, 105, () => groups)).toBe(false);
  expect(drag.dragging).toBeNull();
  expect(drag.move(20, 55, () => groups)).toBe(true);
  expect(drag.target).toMatchObject({ area: 'top', before: 'calendars' });
  expect(drag.release(1000)).toEqual({ tool: 'agenda', area: 'top', before: 'calendars' });
  expect(drag.suppressesClick(1349)).toBe(true);
  expect(drag.suppressesClick(1350)).toBe(false);
});

test.each([
  ['above the first middle', 50, 'top', 'calendars', 38],
  ['below every middle', 200, 'top', undefined, 126],
  ['an empty bottom group', 620, 'bottom', undefined, 640],
])('the drop point %s', (_name, y, area, before, lineTop) => {
  expect(dropTarget(groups, 'search', 20, y)).toMatchObject({
    area,
    before,
    line: { left: 18, top: lineTop, width: 20 },
  });
});

test('outside every group (even widened) there is no target; a cancelled drag moves nothing', () => {
  expect(dropTarget(groups, 'search', 59, 100)).toBeNull();
  expect(dropTarget(groups, 'search', 58, 100)).not.toBeNull();
  const drag = new RailDrag();
  drag.press('agenda', 20, 100);
  drag.move(20, 50, () => groups);
  drag.cancel();
  expect(drag.release(0)).toBeNull();
});
