import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { LiveRegion } from './live-region.svelte';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

test('the same text within 1.5 s is said once; empty text never', () => {
  const region = new LiveRegion();
  const said: string[] = [];
  const announce = (text: string) => {
    if (region.announce(text)) said.push(`${region.current?.serial}: ${text}`);
  };
  announce('Week of 3. 2.');
  vi.advanceTimersByTime(1499);
  announce('Week of 3. 2.');
  announce('');
  announce('  ');
  vi.advanceTimersByTime(1);
  announce('Week of 3. 2.');
  announce('Month of February');
  announce('Week of 3. 2.');
  expect(said).toEqual([
    '1: Week of 3. 2.',
    '2: Week of 3. 2.',
    '3: Month of February',
    '4: Week of 3. 2.',
  ]);
  expect(region.current?.text).toBe('Week of 3. 2.');
});
