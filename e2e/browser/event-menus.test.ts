// The context menus of the calendar views in Chromium: "Event actions" on an event (deleting it
// through the confirmation, and Undo bringing it back) and "Calendar actions" on empty places,
// opened with the secondary button and from the keyboard.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const WEEK = '#/calendar/week/2026-02-02';
// Outside the week shown, so the slot cursor starts at 09:00 on its first day.
const LATER = '2026-03-10T08:00';
const LUNCH = event('lunch', 'Lunch', '2026-02-04T12:00', '2026-02-04T13:00');

function menuItems(page: Page, name: string): Promise<string[]> {
  return page.getByRole('menu', { name }).locator('[role="menuitem"] .label').allInnerTexts();
}

// Every address the page goes to (decoded), so a sheet that closes again at once is still seen.
async function recordAddresses(page: Page): Promise<() => Promise<string[]>> {
  await page.evaluate(() => {
    const seen: string[] = [];
    Object.assign(window, { seenAddresses: seen });
    for (const name of ['pushState', 'replaceState'] as const) {
      const original = history[name].bind(history);
      history[name] = (state, unused, url) => {
        seen.push(decodeURIComponent(String(url)));
        original(state, unused, url);
      };
    }
  });
  return () =>
    page.evaluate(() => (window as unknown as { seenAddresses: string[] }).seenAddresses);
}

test('right-clicking an event offers its actions; deleting it asks, and Undo brings it back', async () => {
  const page = await plan.open([LUNCH], { now: LATER, hash: WEEK });
  const lunch = page.locator('[data-event-id="item:lunch"]');
  await lunch.scrollIntoViewIfNeeded();
  await lunch.click({ button: 'right' });
  await expect
    .poll(() => menuItems(page, 'Event actions'))
    .toEqual(['Open event details', 'Show day', 'Duplicate event…', 'Delete event…']);
  await page.getByRole('menuitem', { name: 'Delete event…' }).click();
  const dialog = page.getByRole('alertdialog', { name: 'Delete this event?' });
  await dialog.getByText('Undo can restore it.').waitFor();
  await dialog.getByRole('button', { name: 'Delete event' }).click();
  await lunch.waitFor({ state: 'detached' });
  await page.getByText('Deleted Lunch').first().waitFor();
  await page.getByRole('button', { name: /^Undo/ }).click();
  await lunch.waitFor();
});

test('from the keyboard, an event downloaded from Google offers no delete', async () => {
  const feed = event('feed', 'Team sync', '2026-02-03T10:00', '2026-02-03T11:00', {
    source: 'google',
  });
  const page = await plan.open([feed], { now: LATER, hash: WEEK });
  const block = page.locator('[data-event-id="item:feed"]');
  await block.focus();
  await page.keyboard.press('ContextMenu');
  await expect
    .poll(() => menuItems(page, 'Event actions'))
    .toEqual(['Open event details', 'Show day', 'Duplicate event…']);
  await page.keyboard.press('Escape');
  expect(await page.evaluate(() => document.activeElement?.getAttribute('data-event-id'))).toBe(
    'item:feed',
  );
  await page.keyboard.press('Shift+F10');
  await page.getByRole('menuitem', { name: 'Show day' }).click();
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/calendar/day/2026-02-03');
});

test('an agenda row offers the event’s actions', async () => {
  const page = await plan.open([LUNCH], { now: LATER, hash: WEEK });
  const addresses = await recordAddresses(page);
  const show = page.getByRole('button', { name: 'Show agenda', exact: true });
  if ((await show.count()) > 0) await show.click();
  const row = page.getByRole('region', { name: 'Event agenda' }).locator('[data-event-id]');
  await row.click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Open event details' }).click();
  await expect.poll(addresses).toContain('#/calendar/week/2026-02-02?sheet=event/lunch');
});

// A text on the page (the live region may say it too).
function seen(page: Page, text: string): Promise<void> {
  return page.getByText(text, { exact: true }).first().waitFor();
}

test('Shift+F10 on the time grid proposes 09:00, and focus comes back to the grid', async () => {
  const page = await plan.open([], { now: LATER, hash: WEEK });
  await page.getByRole('region', { name: 'Time grid' }).focus();
  await page.keyboard.press('Shift+F10');
  await expect
    .poll(() => menuItems(page, 'Calendar actions'))
    .toEqual(['New event at 09:00…', 'New all-day event…', 'Show day', 'Show week', 'Go to today']);
  await page.keyboard.press('Escape');
  await page.getByRole('menu').waitFor({ state: 'detached' });
  expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe(
    'Time grid',
  );
});

test('from the slot cursor, the menu creates at its day and time', async () => {
  const page = await plan.open([], { now: LATER, hash: WEEK });
  const addresses = await recordAddresses(page);
  await page.getByRole('region', { name: 'Time grid' }).focus();
  await page.keyboard.press('ArrowDown');
  await seen(page, 'Mon 2. 2. 09:00');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  await seen(page, 'Tue 3. 2. 09:30');
  await page.keyboard.press('Shift+F10');
  await page.getByRole('menuitem', { name: 'New event at 09:30…' }).waitFor();
  await page.keyboard.press('Enter');
  await expect
    .poll(addresses)
    .toContain(
      '#/calendar/week/2026-02-02?sheet=event/new=1;date=2026-02-03;time=09:30;end=10:30;endDate=2026-02-03',
    );
});

test('right-clicking a time column proposes the slot under the pointer', async () => {
  const page = await plan.open([], { now: LATER, hash: WEEK });
  const column = page.locator('[data-column-day="2026-02-05"]');
  await page.locator('[data-time-scroll]').evaluate((element) => (element.scrollTop = 8 * 48));
  const box = (await column.boundingBox())!;
  // 10:20 floors to 10:15.
  await page.mouse.click(box.x + box.width / 2, box.y + (10 * 60 + 20) * (48 / 60), {
    button: 'right',
  });
  await page.getByRole('menu', { name: 'Calendar actions' }).waitFor();
  expect((await menuItems(page, 'Calendar actions'))[0]).toBe('New event at 10:15…');
});

test('an empty month cell offers only the all-day event of the new ones', async () => {
  const page = await plan.open([], { now: LATER, hash: '#/calendar/month/2026-02' });
  const addresses = await recordAddresses(page);
  const cell = page.locator('[data-month-day="2026-02-11"]');
  const box = (await cell.boundingBox())!;
  await page.mouse.click(box.x + box.width / 2, box.y + box.height - 8, { button: 'right' });
  await expect
    .poll(() => menuItems(page, 'Calendar actions'))
    .toEqual(['New all-day event…', 'Show day', 'Show week', 'Go to today']);
  await page.getByRole('menuitem', { name: 'New all-day event…' }).click();
  await expect
    .poll(addresses)
    .toContain('#/calendar/month/2026-02?sheet=event/new=1;date=2026-02-11;allDay=1');
});
