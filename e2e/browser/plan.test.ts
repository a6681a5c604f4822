// The plan's time grid in Chromium, driven by Playwright's real mouse and keyboard: creating by
// dragging, clicking and double-clicking, moving and resizing with their limits and refusals,
// the lanes of overlapping events, the phone's day view and creation from the keyboard.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, record, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const WEEK = '#/calendar/week/2026-02-02';
// Wednesday of that week, at 08:00: the grid opens scrolled to 06:00.
const NOW = '2026-02-04T08:00';
const HOUR_PX = 48;

function column(page: Page, day: string) {
  return page.locator(`[data-column-day="${day}"]`);
}

// The point inside `day`'s column at `minute` of the day (a pixel into that minute).
async function pointAt(page: Page, day: string, minute: number): Promise<{ x: number; y: number }> {
  const box = (await column(page, day).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + (minute * HOUR_PX) / 60 + 1 };
}

async function drag(page: Page, from: { x: number; y: number }, to: { x: number; y: number }) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x, from.y + 6, { steps: 2 });
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await page.mouse.up();
}

function block(page: Page, title: string) {
  return page.locator('[data-event-id]', { hasText: title });
}

// A text on the page (the live region may say it too).
function seen(page: Page, text: string): Promise<void> {
  return page.getByText(text, { exact: true }).first().waitFor();
}

async function scrollTo(page: Page, minute: number) {
  await page
    .locator('[data-time-scroll]')
    .evaluate((element, top) => (element.scrollTop = top), (minute * HOUR_PX) / 60);
}

test('a drag from 10:00 to 11:30 creates the event from the popover, and Undo takes it away', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK });
  await scrollTo(page, 8 * 60);
  await drag(page, await pointAt(page, '2026-02-05', 600), await pointAt(page, '2026-02-05', 680));
  const popover = page.getByRole('dialog', { name: 'New event' });
  await popover.getByText('Thu 5. 2. · 10:00–11:30').waitFor();
  await popover.getByLabel('Title').fill('Budget review');
  await page.keyboard.press('Enter');
  await block(page, 'Budget review').waitFor();
  expect(await block(page, 'Budget review').getAttribute('aria-label')).toBe(
    'Budget review, 10:00–11:30',
  );
  await seen(page, 'Created Budget review · tomorrow 10:00–11:30');
  // "Show event" goes to its day with the block focused.
  await page.getByRole('button', { name: 'Show event' }).click();
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/calendar/day/2026-02-05');
  await expect
    .poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label')))
    .toBe('Budget review, 10:00–11:30');
  await page.keyboard.press('Control+z');
  await block(page, 'Budget review').waitFor({ state: 'detached' });
});

test('the popover reads #context and @person words against the vault', async () => {
  const page = await plan.open(
    [
      record({
        id: 'project:roof',
        type: 'project',
        slug: 'roof',
        title: 'New roof',
        tag: 'roof',
        folder: 'folder:projects',
        status: 'Active',
      }),
      record({
        id: 'person:ana',
        type: 'person',
        slug: 'ana-novak',
        title: 'Ana Novak',
        handle: 'ana',
        folder: 'folder:wiki-people',
        tags: [],
      }),
    ],
    { now: NOW, hash: WEEK },
  );
  await scrollTo(page, 8 * 60);
  const point = await pointAt(page, '2026-02-06', 9 * 60);
  await page.mouse.click(point.x, point.y);
  const popover = page.getByRole('dialog', { name: 'New event' });
  await popover.getByLabel('Title').fill('Budget #roof @ana');
  await popover.getByRole('list', { name: 'Recognised' }).getByText('New roof').waitFor();
  await popover.getByRole('list', { name: 'Recognised' }).getByText('Ana Novak').waitFor();
  expect(await popover.locator('.mirror .context').textContent()).toBe('#roof');
  await page.keyboard.press('Enter');
  // The context word leaves the title; the person word stays.
  await block(page, 'Budget @ana').waitFor();
});

test('the keys choose the view, step the period and come back to today', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK });
  const hash = () => page.evaluate(() => location.hash);
  await page.keyboard.press('ArrowRight');
  await expect.poll(hash).toBe('#/calendar/week/2026-02-09');
  expect(await page.getByRole('button', { name: 'Today' }).isDisabled()).toBe(false);
  await page.keyboard.press('1');
  await expect.poll(hash).toBe('#/calendar/day/2026-02-09');
  await page.keyboard.press('t');
  await expect.poll(hash).toBe('#/calendar/day/2026-02-04');
  expect(await page.getByRole('button', { name: 'Today' }).isDisabled()).toBe(true);
  await page.keyboard.press('3');
  await expect.poll(hash).toBe('#/calendar/month/2026-02');
  await page.keyboard.press('2');
  await expect.poll(hash).toBe('#/calendar/week/2026-02-02');
  // Inside the create popover the keys are the title's.
  const point = await pointAt(page, '2026-02-03', 10 * 60);
  await page.mouse.click(point.x, point.y);
  await page.keyboard.type('13');
  expect(await hash()).toBe('#/calendar/week/2026-02-02');
});

test('creation limits: a drag past midnight, a click at 23:50 and a double click at 10:20', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK });
  const popover = page.getByRole('dialog', { name: 'New event' });
  // Dragging below the day's end stops at 24:00.
  await scrollTo(page, 24 * 60);
  const box = (await column(page, '2026-02-03').boundingBox())!;
  const start = await pointAt(page, '2026-02-03', 22 * 60);
  await drag(page, start, { x: start.x, y: box.y + box.height + 80 });
  await popover.getByText('Tue 3. 2. · 22:00–24:00').waitFor();
  await page.keyboard.press('Escape');
  await popover.waitFor({ state: 'detached' });

  const late = await pointAt(page, '2026-02-03', 23 * 60 + 50);
  await page.mouse.click(late.x, late.y);
  await popover.getByText('Tue 3. 2. · 23:30–24:00').waitFor();
  await page.keyboard.press('Escape');
  await popover.waitFor({ state: 'detached' });

  await scrollTo(page, 8 * 60);
  const morning = await pointAt(page, '2026-02-03', 10 * 60 + 20);
  await page.mouse.click(morning.x, morning.y);
  // A click floors to its quarter hour; the double click to its half hour.
  await popover.getByText('Tue 3. 2. · 10:15–10:45').waitFor();
  await page.mouse.click(morning.x, morning.y);
  await popover.getByText('Tue 3. 2. · 10:00–11:00').waitFor();
  // The double click hands the title field the keys.
  await page.keyboard.type('Standup');
  await page.keyboard.press('Enter');
  await block(page, 'Standup').waitFor();
  expect(await block(page, 'Standup').getAttribute('aria-label')).toBe('Standup, 10:00–11:00');
});

test('moving: to another day and slot, onto the same slot, to the all-day row and back', async () => {
  const page = await plan.open([event('lunch', 'Lunch', '2026-02-03T12:00', '2026-02-03T13:00')], {
    now: NOW,
    hash: WEEK,
  });
  await scrollTo(page, 9 * 60);
  const lunch = block(page, 'Lunch');
  const grabbed = await pointAt(page, '2026-02-03', 12 * 60 + 20);

  // Onto its own slot: nothing changes and no toast is shown.
  await drag(page, grabbed, { x: grabbed.x, y: grabbed.y + 3 });
  await page.waitForTimeout(200);
  expect(await page.locator('[role="status"], .toast').filter({ hasText: 'Moved' }).count()).toBe(
    0,
  );

  // Thursday 14:20 with the grab 20 minutes in: 14:00–15:00.
  await drag(page, grabbed, await pointAt(page, '2026-02-05', 14 * 60 + 20));
  await seen(page, 'Moved Lunch · tomorrow 14:00–15:00');
  await expect.poll(() => lunch.getAttribute('data-day')).toBe('2026-02-05');

  // Onto Friday's all-day cell, then back into a column as a one-hour block.
  const from = await pointAt(page, '2026-02-05', 14 * 60 + 10);
  const friday = (await page.locator('[data-all-day="2026-02-06"]').boundingBox())!;
  await drag(page, from, { x: friday.x + friday.width / 2, y: friday.y + friday.height / 2 });
  await seen(page, 'Moved Lunch · Fri 6. 2.');
  await page.locator('[data-all-day="2026-02-06"] [data-event-id="item:lunch"]').waitFor();

  // Clear of the grid's top edge, which would scroll under the pointer.
  await scrollTo(page, 8 * 60);
  const chip = (await page.locator('[data-event-id="item:lunch"]').boundingBox())!;
  await drag(
    page,
    { x: chip.x + 10, y: chip.y + chip.height / 2 },
    await pointAt(page, '2026-02-06', 9 * 60 + 40),
  );
  await seen(page, 'Moved Lunch · Fri 6. 2. 09:45–10:45');
  expect(await lunch.getAttribute('aria-label')).toBe('Lunch, 09:45–10:45');
});

test('resizing keeps at least 15 minutes; a refused move says why and the block returns', async () => {
  const page = await plan.open(
    [
      event('talk', 'Talk', '2026-02-03T10:00', '2026-02-03T11:00'),
      event('feed', 'Team sync', '2026-02-04T10:00', '2026-02-04T11:00', { source: 'google' }),
    ],
    { now: NOW, hash: WEEK },
  );
  await scrollTo(page, 9 * 60);
  const talk = (await block(page, 'Talk').boundingBox())!;
  const grip = { x: talk.x + talk.width / 2, y: talk.y + talk.height - 2 };
  await drag(page, grip, await pointAt(page, '2026-02-03', 9 * 60));
  await seen(page, 'Changed Talk · 10:00–10:15');
  expect(await block(page, 'Talk').getAttribute('aria-label')).toBe('Talk, 10:00–10:15');

  const sync = block(page, 'Team sync');
  expect(await sync.getAttribute('aria-label')).toBe(
    'Team sync, 10:00–11:00, Open this Google event to change its date or time.',
  );
  await drag(
    page,
    await pointAt(page, '2026-02-04', 10 * 60 + 10),
    await pointAt(page, '2026-02-05', 15 * 60),
  );
  await seen(page, 'Open this Google event to change its date or time.');
  expect(await sync.getAttribute('data-day')).toBe('2026-02-04');
});

test('overlapping events share lanes as the core lays them out', async () => {
  const layouts: { events: [string, string][]; lanes: [number, number][] }[] = [
    // Two lanes: the first and the third share lane 0.
    {
      events: [
        ['09:00', '10:00'],
        ['09:30', '10:30'],
        ['10:00', '11:00'],
      ],
      lanes: [
        [0, 2],
        [1, 2],
        [0, 2],
      ],
    },
    // Touching events are no overlap.
    {
      events: [
        ['09:00', '10:00'],
        ['10:00', '11:00'],
      ],
      lanes: [
        [0, 1],
        [0, 1],
      ],
    },
    // Three at once.
    {
      events: [
        ['09:00', '12:00'],
        ['09:00', '10:00'],
        ['09:15', '09:20'],
      ],
      lanes: [
        [0, 3],
        [1, 3],
        [2, 3],
      ],
    },
  ];
  const days = ['2026-02-02', '2026-02-03', '2026-02-04'];
  const records = layouts.flatMap((layout, at) =>
    layout.events.map(([start, end], index) =>
      event(`e${at}-${index}`, `E${at}-${index}`, `${days[at]}T${start}`, `${days[at]}T${end}`),
    ),
  );
  const page = await plan.open(records, { now: NOW, hash: WEEK });
  for (const [at, layout] of layouts.entries()) {
    for (const [index, [lane, lanes]] of layout.lanes.entries()) {
      const placed = await page
        .locator(`[data-event-id="item:e${at}-${index}"]`)
        .evaluate((element: HTMLElement) => ({
          left: element.offsetLeft,
          width: element.offsetWidth,
          column: element.parentElement!.clientWidth,
        }));
      const share = (placed.column - 4) / lanes;
      expect(placed.left).toBeCloseTo(2 + lane * share, -0.5);
      expect(placed.width).toBeCloseTo(share - 2, -0.5);
    }
  }
  // A five-minute event still stands 15 minutes tall and opens when clicked.
  expect((await page.locator('[data-event-id="item:e2-2"]').boundingBox())!.height).toBeCloseTo(
    (15 * HOUR_PX) / 60 - 2,
    0,
  );
});

test('a phone-width window shows a week address as its day', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK, width: 600 });
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/calendar/day/2026-02-02');
  expect(await page.locator('[data-column-day]').count()).toBe(1);
  await page.getByRole('radiogroup', { name: 'Calendar view' }).waitFor();
});

test('keyboard only: the slot cursor selects 09:00–10:00 and Enter opens the popover', async () => {
  const page = await plan.open([], { now: '2026-03-10T08:00', hash: WEEK });
  await page.getByRole('region', { name: 'Time grid' }).focus();
  await page.keyboard.press('ArrowDown');
  await seen(page, 'Mon 2. 2. 09:00');
  for (let step = 0; step < 3; step++) await page.keyboard.press('Shift+ArrowDown');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  const popover = page.getByRole('dialog', { name: 'New event' });
  await popover.getByText('Tue 3. 2. · 09:00–10:00').waitFor();
  await page.keyboard.type('Focus time');
  await page.keyboard.press('Enter');
  await block(page, 'Focus time').waitFor();
  // Focus went back to the grid.
  expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe(
    'Time grid',
  );
});
