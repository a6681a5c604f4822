// The plan's time grid under load in Chromium: a week of 500 events (overlapping, with all-day
// chips) drawn after an address change, the frame work of a drag over it, and a drop's way to
// the moved block on screen. Each is measured in the page; prints medians against the 16 ms
// frame budget (and an empty week's render beside it, the fixed cost of a period change). Run with VEMO_BENCH=1 (it asserts no times).
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const WEEK = '#/calendar/week/2026-02-02';
const EMPTY_WEEK = '#/calendar/week/2026-03-02';
const EVENTS = 500;
const ROUNDS = 7;

// 500 events over the week's seven days: timed ones of 30–120 minutes between 07:00 and 21:00
// in overlapping runs, and every tenth an all-day event.
function busyWeek(): Record<string, unknown>[] {
  return Array.from({ length: EVENTS }, (_, i) => {
    const day = `2026-02-0${2 + (i % 7)}`;
    if (i % 10 === 9) {
      return event(`a${i}`, `Trip ${i}`, day, `2026-02-${String(3 + (i % 7)).padStart(2, '0')}`, {
        allDay: true,
      });
    }
    const start = 7 * 60 + ((i * 37) % (14 * 60));
    const length = 30 + (i % 4) * 30;
    const clock = (minute: number) =>
      `${String(Math.floor(minute / 60)).padStart(2, '0')}:${String(minute % 60).padStart(2, '0')}`;
    return event(
      `t${i}`,
      `Meeting ${i}`,
      `${day}T${clock(start)}`,
      `${day}T${clock(start + length)}`,
    );
  });
}

const median = (times: number[]) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)]!;

interface RenderTimes {
  // The address set to the view updated (the router's listener and the view's update).
  script: number;
  // Then style and layout of the grid (the paint follows).
  layout: number;
}

const medians = (times: RenderTimes[]): RenderTimes => ({
  script: median(times.map((time) => time.script)),
  layout: median(times.map((time) => time.layout)),
});

function timeRender(page: Page, hash: string): Promise<RenderTimes> {
  return page.evaluate(
    (hash) =>
      new Promise<RenderTimes>((resolve) => {
        const start = performance.now();
        addEventListener(
          'hashchange',
          () => {
            // The router's listener ran first and the view was updated in its microtask.
            const script = performance.now() - start;
            void document.body.offsetHeight;
            resolve({ script, layout: performance.now() - start - script });
          },
          { once: true },
        );
        location.hash = hash;
      }),
    hash,
  );
}

// One drag over the busy week, one pointer move per frame: each frame's work from the frame's
// start to the grid laid out again.
async function timeDragFrames(page: Page): Promise<number[]> {
  return page.evaluate(async () => {
    const frame = () => new Promise<number>((done) => requestAnimationFrame(done));
    const block = document.querySelector<HTMLElement>('[data-event-id^="item:t"]')!;
    const box = block.getBoundingClientRect();
    const x = box.left + 4;
    const y = box.top + 4;
    const send = (type: string, target: EventTarget, dx: number, dy: number) =>
      target.dispatchEvent(
        new PointerEvent(type, {
          clientX: x + dx,
          clientY: y + dy,
          button: 0,
          buttons: 1,
          pointerType: 'mouse',
          bubbles: true,
        }),
      );
    send('pointerdown', block, 0, 0);
    const work: number[] = [];
    for (let step = 1; step <= 40; step++) {
      send('pointermove', window, step * 6, step * 3);
      const started = await frame();
      void document.body.offsetHeight;
      work.push(performance.now() - started);
    }
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    await frame();
    return work;
  });
}

// From releasing a drag to the frame that shows the block at its new place: the operation, the
// save and the grid's re-render.
function timeDrop(page: Page, slug: string): Promise<number> {
  return page.evaluate(async (slug) => {
    const frame = () => new Promise<number>((done) => requestAnimationFrame(done));
    const block = document.querySelector<HTMLElement>(`[data-event-id="item:${slug}"]`)!;
    const before = block.style.top;
    const box = block.getBoundingClientRect();
    const send = (type: string, target: EventTarget, dy: number) =>
      target.dispatchEvent(
        new PointerEvent(type, {
          clientX: box.left + 4,
          clientY: box.top + 4 + dy,
          button: 0,
          buttons: 1,
          pointerType: 'mouse',
          bubbles: true,
        }),
      );
    send('pointerdown', block, 0);
    for (const dy of [6, 24, 48]) {
      send('pointermove', window, dy);
      await frame();
    }
    const start = performance.now();
    send('pointerup', window, 48);
    for (let waited = 0; waited < 600; waited++) {
      await frame();
      const moved = document.querySelector<HTMLElement>(`[data-event-id="item:${slug}"]`);
      if (moved && moved.style.top !== before) return performance.now() - start;
    }
    throw new Error(`item:${slug} did not move: ${document.body.innerText.slice(-300)}`);
  }, slug);
}

test.skipIf(!process.env.VEMO_BENCH)(
  'a week of 500 events: render, drag frames, drop',
  async () => {
    const page = await plan.open(busyWeek(), { now: '2026-02-04T08:00', hash: EMPTY_WEEK });
    const render: RenderTimes[] = [];
    const empty: RenderTimes[] = [];
    for (let round = 0; round < ROUNDS; round++) {
      render.push(await timeRender(page, WEEK));
      expect(await page.locator('[data-event-id]').count()).toBeGreaterThan(EVENTS * 0.9);
      empty.push(await timeRender(page, EMPTY_WEEK));
    }
    await timeRender(page, WEEK);
    const frames = await timeDragFrames(page);
    const drops: number[] = [];
    for (let round = 0; round < ROUNDS; round++) drops.push(await timeDrop(page, `t${round * 70}`));
    console.log(
      JSON.stringify({
        budgetMs: 16,
        weekRenderMs: medians(render),
        emptyWeekRenderMs: medians(empty),
        dragFrameMs: { median: median(frames), max: Math.max(...frames) },
        dropToFrameMs: median(drops),
      }),
    );
  },
  300_000,
);

// Forty events on every day of February 2026 (1,120 events), in the month view: the core answers
// three rows and a count a day, so the month draws the same whatever the day holds.
function busyMonth(): Record<string, unknown>[] {
  return Array.from({ length: 28 * 40 }, (_, i) => {
    const day = `2026-02-${String(1 + (i % 28)).padStart(2, '0')}`;
    const minute = 6 * 60 + Math.floor(i / 28) * 20;
    const clock = (m: number) =>
      `${String(Math.floor(m / 60)).padStart(2, '0')}:${String(m % 60).padStart(2, '0')}`;
    return event(`m${i}`, `Visit ${i}`, `${day}T${clock(minute)}`, `${day}T${clock(minute + 20)}`);
  });
}

test.skipIf(!process.env.VEMO_BENCH)(
  'a month of 40 events a day: render',
  async () => {
    const page = await plan.open(busyMonth(), {
      now: '2026-02-04T08:00',
      hash: '#/calendar/month/2026-04',
    });
    const month: RenderTimes[] = [];
    const empty: RenderTimes[] = [];
    for (let round = 0; round < ROUNDS; round++) {
      month.push(await timeRender(page, '#/calendar/month/2026-02'));
      expect(await page.getByRole('button', { name: '+37 more' }).count()).toBe(28);
      empty.push(await timeRender(page, '#/calendar/month/2026-04'));
    }
    console.log(
      JSON.stringify({
        budgetMs: 16,
        monthRenderMs: medians(month),
        emptyMonthRenderMs: medians(empty),
      }),
    );
  },
  300_000,
);
