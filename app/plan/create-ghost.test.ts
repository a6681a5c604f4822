import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { CreateGhost, GHOST_CLOSE_MS } from './create-ghost.svelte';

const DAY = '2026-02-03';

function ghostWith() {
  const host = { open: vi.fn(), focusTitle: vi.fn(), reducedMotion: () => false };
  return { ghost: new CreateGhost(host), host };
}

describe('the creation ghost', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  test('a drag draws from the earlier to the later slot, follows the column and opens on release', () => {
    const { ghost, host } = ghostWith();
    ghost.pressTimed({ x: 10, y: 500 }, DAY, 690, 0);
    ghost.moveTimed({ x: 10, y: 502 }, DAY, 692); // under the threshold: still a press
    expect(ghost.ghost).toBeNull();
    ghost.moveTimed({ x: 10, y: 420 }, '2026-02-04', 600);
    expect(ghost.ghost).toEqual({
      allDay: false,
      day: '2026-02-04',
      span: { start: 600, end: 705 },
      phase: 'drag',
    });
    ghost.release();
    expect(ghost.ghost?.phase).toBe('open');
    expect(host.open).toHaveBeenCalledOnce();
  });

  test('a click draws half an hour; its second click makes the hour on the half-hour grid', () => {
    const { ghost, host } = ghostWith();
    ghost.pressTimed({ x: 10, y: 500 }, DAY, 620, 1000);
    ghost.release();
    expect(ghost.ghost).toMatchObject({ span: { start: 615, end: 645 }, phase: 'open' });
    expect(ghost.isSecondClick({ x: 12, y: 503 }, '2026-02-04', 1200)).toBe(false);
    expect(ghost.isSecondClick({ x: 12, y: 503 }, DAY, 1500)).toBe(false);
    expect(ghost.isSecondClick({ x: 12, y: 503 }, DAY, 1200)).toBe(true);
    ghost.doubleClick();
    expect(ghost.ghost).toMatchObject({ day: DAY, span: { start: 600, end: 660 }, phase: 'open' });
    expect(host.focusTitle).toHaveBeenCalledOnce();
  });

  test('the all-day band covers the days between press and pointer; a plain click there draws nothing', () => {
    const { ghost, host } = ghostWith();
    ghost.pressAllDay({ x: 300, y: 20 }, '2026-02-05');
    ghost.release();
    expect(ghost.ghost).toBeNull();
    ghost.pressAllDay({ x: 300, y: 20 }, '2026-02-05');
    ghost.moveAllDay({ x: 100, y: 50 }, '2026-02-03');
    ghost.moveAllDay({ x: 100, y: 300 }, undefined); // left the band: the last days stay
    expect(ghost.ghost).toMatchObject({ allDay: true, first: '2026-02-03', last: '2026-02-05' });
    ghost.release();
    expect(host.open).toHaveBeenCalledOnce();
  });

  test('Escape drops a drawing ghost; closing fades it out before it goes', () => {
    const { ghost } = ghostWith();
    ghost.pressTimed({ x: 0, y: 0 }, DAY, 600, 0);
    ghost.moveTimed({ x: 0, y: 40 }, DAY, 660);
    ghost.cancel();
    expect(ghost.ghost).toBeNull();
    ghost.openAt(DAY, { start: 540, end: 570 });
    ghost.close();
    expect(ghost.ghost?.phase).toBe('closing');
    vi.advanceTimersByTime(GHOST_CLOSE_MS);
    expect(ghost.ghost).toBeNull();
  });
});
