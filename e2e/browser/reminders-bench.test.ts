// The reminder scheduler's tick on the 20000-record bench vault in Chromium, timed by the
// performance measure the scheduler makes around every tick: a tick with nothing due in a
// state it has compared already, a tick right after another change of the vault (it reads the
// records again to compare their firings), and the tick that fires 200 due reminders (200
// firings through the write road, each saved). Prints the medians; run with VEMO_BENCH=1 (it
// asserts no times).
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { benchRecords } from './support/bench-vault';
import { usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const DUE = 200;
// Records with a reminder that is not due yet, besides the due ones.
const LATER = 1800;
const ROUNDS = 7;
const WEEK = '#/calendar/week/2026-03-02';
// The due reminders fall due this long after the vault is made: time enough for the page to
// open on the real clock.
const DUE_AFTER_MS = 90_000;
const LATER_AT = '2027-06-01T09:00:00';

// The wall-clock time in Ljubljana of an instant, to the second.
function ljubljana(instant: number): string {
  return new Date(instant)
    .toLocaleString('sv-SE', { timeZone: 'Europe/Ljubljana' })
    .replace(' ', 'T');
}

// The bench vault; its first 200 records are reminded at `dueAt`, the next 1800 (what the
// size limit leaves room for) next June.
function remindedRecords(dueAt: string): Record<string, unknown>[] {
  return benchRecords((i) => {
    const at = i < DUE ? dueAt : i < DUE + LATER ? LATER_AT : undefined;
    return at ? { reminders: [{ key: 'r1', at }] } : {};
  });
}

const median = (times: number[]) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)]!;

// Keeps every tick's start and length (the page's own clock) from now on.
async function watchTicks(page: Page): Promise<void> {
  await page.evaluate(() => {
    const ticks: { start: number; ms: number }[] = [];
    Object.assign(window, { benchTicks: ticks });
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        if (entry.name === 'vemo-reminder-tick')
          ticks.push({ start: entry.startTime, ms: entry.duration });
    }).observe({ type: 'measure' });
  });
}

// The ticks that started after `after` (performance time), once `count` of them have ended.
async function ticksAfter(page: Page, after: number, count = 1): Promise<number[]> {
  const handle = await page.waitForFunction(
    ({ after, count }) => {
      const ticks = (window as unknown as { benchTicks: { start: number; ms: number }[] })
        .benchTicks;
      const since = ticks.filter((tick) => tick.start > after).map((tick) => tick.ms);
      return since.length >= count ? since : undefined;
    },
    { after, count },
    { timeout: 600_000 },
  );
  return (await handle.jsonValue()) as number[];
}

const pageNow = (page: Page) => page.evaluate(() => performance.now());

test.skipIf(!process.env.VEMO_BENCH)(
  'one reminder tick on a 20000-record vault: 200 due, nothing due, after a change',
  async () => {
    const dueAt = Date.now() + DUE_AFTER_MS;
    const page = await plan.open(remindedRecords(ljubljana(dueAt)), {
      now: '',
      clock: 'real',
      hash: WEEK,
      device: true,
    });
    await watchTicks(page);
    const banners = page.getByRole('region', { name: 'Reminders' }).getByRole('alert');
    expect(Date.now(), 'the page opened after the reminders fell due').toBeLessThan(dueAt - 2000);

    // The 200 fall due: one tick fires them all (the slowest tick since the page opened).
    await banners.first().waitFor({ timeout: 600_000 });
    const fireDue = Math.max(...(await ticksAfter(page, 0)));

    const idle: number[] = [];
    for (let round = 0; round < ROUNDS; round++)
      idle.push(...(await ticksAfter(page, await pageNow(page))));

    // Another change of the vault (a calendar hidden or shown): the slowest of the ticks from
    // the change to two after it has been saved is the one that compared the new state.
    const afterChange: number[] = [];
    const shown = page.getByRole('checkbox', { name: 'Show Personal' });
    for (let round = 0; round < ROUNDS; round++) {
      const start = await pageNow(page);
      await shown.setChecked(round % 2 === 1);
      await expect.poll(() => shown.isEnabled()).toBe(true);
      await ticksAfter(page, await pageNow(page), 2);
      afterChange.push(Math.max(...(await ticksAfter(page, start))));
    }

    const result = {
      [`fire${DUE}Ms`]: fireDue,
      nothingDueMs: median(idle),
      afterAChangeMs: median(afterChange),
    };
    console.log(JSON.stringify(result));
    expect(result.nothingDueMs).toBeGreaterThanOrEqual(0);
  },
  1_200_000,
);
