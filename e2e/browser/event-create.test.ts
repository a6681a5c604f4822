// The event creation form in Chromium, by keyboard: opened with Ctrl+N or from the create
// popover's "More options…", filled field by field, created with Ctrl+Enter; the series lands
// in the vault whole and leaves it whole with one Undo.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const WEEK = '#/calendar/week/2026-02-02';
const NOW = '2026-02-04T08:00';
const HOUR_PX = 48;

// Tab until the focused element has this accessible name (its label, or its text).
async function tabTo(page: Page, name: string): Promise<void> {
  for (let step = 0; step < 60; step++) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => {
      const element = document.activeElement as HTMLElement | null;
      if (!element) return '';
      const labelled = element.getAttribute('aria-label');
      if (labelled) return labelled;
      const label = (element as HTMLInputElement).labels?.[0]?.textContent;
      return (label ?? element.textContent ?? '').replace(/\s+/g, ' ').trim();
    });
    if (focused === name) return;
  }
  throw new Error(`no field named ${name} within 60 tabs`);
}

// Opens the focused select's menu and chooses the option with this label.
async function choose(page: Page, option: string): Promise<void> {
  await page.keyboard.press('Enter');
  const menu = page.getByRole('menu');
  await menu.waitFor();
  for (let step = 0; step < 12; step++) {
    const active = await menu.evaluate((element) => {
      const id = element.getAttribute('aria-activedescendant');
      const item = id ? document.getElementById(id) : null;
      return (item?.querySelector('.label')?.textContent ?? '').trim();
    });
    if (active === option) break;
    await page.keyboard.press('ArrowDown');
  }
  await page.keyboard.press('Enter');
  await menu.waitFor({ state: 'detached' });
}

// Every address the router writes in place, so a sheet that opens and closes again is seen.
async function recordAddresses(page: Page): Promise<() => Promise<string[]>> {
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { addresses: string[] }).addresses = seen;
    const replace = history.replaceState.bind(history);
    history.replaceState = (state, unused, url) => {
      seen.push(String(url));
      replace(state, unused, url);
    };
  });
  return () => page.evaluate(() => (window as unknown as { addresses: string[] }).addresses);
}

async function searchCount(page: Page, text: string): Promise<string> {
  await page.getByLabel('Search events').fill(text);
  const count = page.getByText(/ events? · All dates$/);
  await count.first().waitFor();
  return (await count.first().textContent())!;
}

test('Ctrl+N, a weekly series with a reminder and an attendee by keyboard, Ctrl+Enter, one Undo', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK });
  const addresses = await recordAddresses(page);
  await page.keyboard.press('Control+n');
  const sheet = page.locator('[data-sheet-kind="event"]');
  await sheet.getByRole('heading', { name: 'New event' }).waitFor();
  // The week's day, not today, so the proposal is 09:00–10:00.
  await expect
    .poll(() => page.evaluate(() => decodeURIComponent(location.hash)))
    .toContain('new=1;date=2026-02-02');
  await expect
    .poll(() => page.evaluate(() => document.activeElement?.getAttribute('placeholder')))
    .toBe('Untitled event');
  await page.keyboard.type('Yoga');
  expect(await sheet.getByLabel('Starts').inputValue()).toBe('09:00');

  await tabTo(page, 'Repeat');
  await choose(page, 'Weekly');
  await tabTo(page, 'Occurrences (including first)');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('12');
  await sheet
    .getByText(
      '12 events · last on Mon 20. 4. Dates missing from a month or leap year are skipped. Maximum 366 events.',
    )
    .waitFor();
  await tabTo(page, 'Reminder');
  await choose(page, '15 minutes before');
  await tabTo(page, 'Attendees Optional');
  await page.keyboard.press('Enter');
  await tabTo(page, 'Attendees');
  await page.keyboard.type('Ana Novak <ANA@EXAMPLE.COM>, ana@example.com');
  await page.keyboard.press('Control+Enter');

  await page.getByText('Created Yoga', { exact: true }).first().waitFor();
  // The new event's sheet was opened in place of the form.
  await expect
    .poll(async () => (await addresses()).some((url) => /sheet=event\/[0-9a-z]+$/.test(url)))
    .toBe(true);
  // Waited for before Escape: the sheet's part may still be loading when the address is set.
  await page.locator('[data-sheet-kind="event"] button[aria-label^="Title: Yoga"]').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('[data-sheet-kind="event"]').waitFor({ state: 'detached' });

  expect(await searchCount(page, 'Yoga')).toBe('12 events · All dates');
  await page.getByRole('button', { name: 'Clear search' }).click();
  // Out of the search field, whose own undo would take the key.
  await page.locator('[data-time-scroll]').focus();
  await page.keyboard.press('Control+z');
  await expect.poll(() => searchCount(page, 'Yoga')).toBe('0 events · All dates');
});

test('"More options…" carries the typed title and range; a later start keeps the length', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK });
  const grid = page.locator('[data-time-scroll]');
  await grid.evaluate((element, top) => (element.scrollTop = top), 8 * HOUR_PX);
  const column = (await page.locator('[data-column-day="2026-02-05"]').boundingBox())!;
  // A click at 10:20 proposes 10:15–10:45.
  await page.mouse.click(column.x + column.width / 2, column.y + ((10 * 60 + 20) * HOUR_PX) / 60);
  const popover = page.getByRole('dialog', { name: 'New event' });
  await popover.getByLabel('Title').fill('Budget review');
  await popover.getByRole('button', { name: 'More options…' }).focus();
  await page.keyboard.press('Enter');

  const sheet = page.locator('[data-sheet-kind="event"]');
  await sheet.getByRole('heading', { name: 'New event' }).waitFor();
  expect(await sheet.getByLabel('Title').inputValue()).toBe('Budget review');
  expect(await sheet.getByLabel('Starts').inputValue()).toBe('10:15');
  expect(await sheet.getByLabel('Ends').inputValue()).toBe('10:45');
  await sheet.getByRole('button', { name: '30m', pressed: true }).waitFor();
  await tabTo(page, 'Starts');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('11.00');
  await page.keyboard.press('Enter');
  expect(await sheet.getByLabel('Ends').inputValue()).toBe('11:30');
  await page.keyboard.press('Control+Enter');

  await page.getByText('Created Budget review', { exact: true }).first().waitFor();
  await page.locator('[data-event-id]', { hasText: 'Budget review' }).first().waitFor();
  expect(
    await page
      .locator('[data-event-id]', { hasText: 'Budget review' })
      .first()
      .getAttribute('aria-label'),
  ).toBe('Budget review, 11:00–11:30');
});

test('a form closed with typed text comes back with it through the toast’s Undo', async () => {
  const page = await plan.open([], { now: NOW, hash: `${WEEK}?sheet=event/new=1;date=2026-02-06` });
  const sheet = page.locator('[data-sheet-kind="event"]');
  await sheet.getByRole('heading', { name: 'New event' }).waitFor();
  await sheet.getByLabel('Title').fill('Dentist');
  await tabTo(page, 'Starts');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('14:30');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Escape');
  await sheet.waitFor({ state: 'detached' });
  await page.getByRole('button', { name: 'Undo' }).click();
  await sheet.getByRole('heading', { name: 'New event' }).waitFor();
  expect(await sheet.getByLabel('Title').inputValue()).toBe('Dentist');
  expect(await sheet.getByLabel('Starts').inputValue()).toBe('14:30');
  expect(await sheet.getByLabel('Ends').inputValue()).toBe('15:30');
});
