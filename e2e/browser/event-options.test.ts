// The event sheet's reminders and options in Chromium: adding a reminder from the "Add reminder"
// menu and removing it, saving the buffers and undoing that, the workspace flush saving (or
// stopping on) unsaved buffers, saving the event as a template, and what a series scope reaches.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const NOW = '2026-02-04T10:00';
// Thursday 5 February, 10:00–11:00; the sheet opens over its week.
const STANDUP = event('standup', 'Standup', '2026-02-05T10:00', '2026-02-05T11:00');
const SHEET = '#/calendar/week/2026-02-02?sheet=event/standup';

async function openSheet(): Promise<Page> {
  const page = await plan.open([STANDUP], { now: NOW, hash: SHEET });
  await sheet(page).getByText('Event · Personal · local').waitFor();
  return page;
}

function sheet(page: Page) {
  return page.locator('[data-sheet-frame]');
}

function toast(page: Page, text: string) {
  return page.locator('.toast', { hasText: text });
}

async function openBuffers(page: Page) {
  await sheet(page).getByText('Preparation & travel buffers').click();
  return sheet(page).getByLabel('Before (minutes)');
}

test('a reminder added from the menu is listed with its moment, and removing it empties the list', async () => {
  const page = await openSheet();
  await sheet(page).getByRole('button', { name: 'Add reminder' }).click();
  const menu = page.getByRole('menu', { name: 'Add reminder' });
  // Moments from the event's day, each with its moment, then the fixed ones with their day.
  await expect
    .poll(() => menu.getByRole('menuitem').allInnerTexts())
    .toEqual([
      'At start\nThu 5. 2. 10:00',
      '15 min before\nThu 5. 2. 09:45',
      '1 h before\nThu 5. 2. 09:00',
      'Evening before 18:00\nWed 4. 2. 18:00',
      'Today 18:00\nWed 4. 2.',
      'Tomorrow 09:00\nThu 5. 2.',
      'Next Monday 09:00\nMon 9. 2.',
      'Custom…',
    ]);
  await menu.getByRole('menuitem', { name: /^15 min before/ }).click();

  const reminders = sheet(page).locator('[data-section="reminders"]');
  await reminders.getByText('15 min before · Thu 5. 2. 09:45').waitFor();
  expect(await reminders.getByRole('heading').textContent()).toBe('Reminders 1');

  // A second one from the list's own button comes first: it is earlier.
  await reminders.getByRole('button', { name: 'Add reminder' }).click();
  await menu.getByRole('menuitem', { name: /^Evening before 18:00/ }).click();
  await expect
    .poll(() => reminders.locator('li .text').allInnerTexts())
    .toEqual(['Wed 4. 2. 18:00', '15 min before · Thu 5. 2. 09:45']);

  await reminders.getByRole('button', { name: 'Remove the reminder' }).first().click();
  await toast(page, 'Removed the reminder').waitFor();
  await expect
    .poll(() => reminders.locator('li .text').allInnerTexts())
    .toEqual(['15 min before · Thu 5. 2. 09:45']);
  await reminders.getByRole('button', { name: 'Remove the reminder' }).click();
  await reminders.waitFor({ state: 'detached' });
});

test('saved buffers say so with Undo, and Undo brings the earlier minutes back', async () => {
  const page = await openSheet();
  const before = await openBuffers(page);
  const save = sheet(page).getByRole('button', { name: 'Save buffers' });
  expect(await save.isDisabled()).toBe(true);
  await before.fill('15');
  await sheet(page).getByLabel('After (minutes)').fill('240');
  await save.click();
  const saved = toast(page, 'Buffers saved for this event only. Undo is available.');
  await saved.waitFor();
  await expect.poll(() => save.isDisabled()).toBe(true);

  await saved.getByRole('button', { name: /^Undo/ }).click();
  await expect.poll(() => before.inputValue()).toBe('0');
  expect(await sheet(page).getByLabel('After (minutes)').inputValue()).toBe('0');
  expect(await save.isDisabled()).toBe(true);
});

test('opening the settings saves unsaved buffers first, and minutes out of range keep it closed', async () => {
  const page = await openSheet();
  const before = await openBuffers(page);
  await before.fill('300');
  await page.getByRole('button', { name: 'Settings', exact: true }).click();
  await toast(page, 'Choose whole buffer minutes from 0 to 240.').waitFor();
  expect(await page.getByRole('heading', { name: 'Settings' }).count()).toBe(0);

  await before.fill('30');
  await page.getByRole('button', { name: 'Settings', exact: true }).click();
  await page.getByRole('heading', { name: 'Settings' }).waitFor();
  await toast(page, 'Buffers saved for this event only. Undo is available.').waitFor();
});

test('an event saved as a template is listed among the templates', async () => {
  const page = await openSheet();
  await sheet(page).getByRole('button', { name: 'Save as template' }).click();
  const name = sheet(page).getByLabel('Template name');
  expect(await name.inputValue()).toBe('Standup');
  await name.fill('   ');
  expect(await sheet(page).getByRole('button', { name: 'Save template' }).isDisabled()).toBe(true);
  await name.fill('Morning standup');
  await page.keyboard.press('Enter');
  await toast(page, 'Saved template Morning standup').waitFor();
  await name.waitFor({ state: 'detached' });

  const show = page.getByRole('button', { name: 'Show calendars', exact: true });
  if ((await show.count()) > 0) await show.click();
  const templates = page.locator('section', {
    has: page.getByRole('heading', { name: 'Event templates' }),
  });
  await templates.getByText('Morning standup', { exact: true }).waitFor();

  // The same name again is refused on the error line.
  await sheet(page).getByRole('button', { name: 'Save as template' }).click();
  await name.fill('morning STANDUP');
  await sheet(page).getByRole('button', { name: 'Save template' }).click();
  await sheet(page).getByText('This template already exists.').waitFor();
});

// Occurrence `index` of a daily series of three from Monday 2 February, 09:00–10:00.
function daily(index: number, exception = false): Record<string, unknown> {
  const day = `2026-02-0${2 + index}`;
  const occurrence = event(
    index === 0 ? 'daily' : `daily-r${index}`,
    'Standup',
    `${day}T09:00`,
    `${day}T10:00`,
  );
  const membership = {
    plumeSeries: 1,
    series: 'item:daily',
    index,
    rule: { frequency: 'daily', interval: 1, count: 3 },
    ...(exception ? { exception: true } : {}),
  };
  const time = occurrence.time as Record<string, unknown>;
  return { ...occurrence, time: { ...time, recurrence: JSON.stringify(membership) } };
}

test('a series occurrence says how it repeats and what each scope reaches', async () => {
  const page = await plan.open([daily(0), daily(1, true), daily(2), STANDUP], {
    now: NOW,
    hash: '#/calendar/week/2026-02-02?sheet=event/daily-r1',
  });
  const series = sheet(page).locator('[data-section="series"]');
  await series.getByText('Repeats daily · edited occurrence 2').waitFor();
  const reach = (affected: number, exceptions: number, past: number) =>
    `${affected} events affected · ${exceptions} edited exceptions · ${past} past events. ` +
    'Saved count/end boundaries remain unchanged. This scope changes event details, not the recurrence rule.';
  // Today is the 4th: the occurrences of the 2nd and 3rd are past.
  await series.getByText(reach(1, 1, 1)).waitFor();
  await series.getByLabel('Apply event edits to').click();
  await page.getByRole('menuitemradio', { name: 'This and following events' }).click();
  await series.getByText(reach(2, 1, 1)).waitFor();
  await series.getByLabel('Apply event edits to').click();
  await page.getByRole('menuitemradio', { name: 'Entire series' }).click();
  await series.getByText(reach(3, 1, 2)).waitFor();

  // A single event has no series part.
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-02-02?sheet=event/standup'));
  await sheet(page).getByText('Event · Personal · local').waitFor();
  expect(await sheet(page).locator('[data-section="series"]').count()).toBe(0);
});
