// An event's sheet in Chromium: opening it from the grid, moving the event by its "Starts" field
// and undoing that in one step, editing a repeating series with each scope, the "Not found"
// sheet when the event goes away under it, unlinking a place and undoing it, and a downloaded
// copy shown read-only.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, record, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const NOW = '2026-02-04T08:00';
const WEEK = '#/calendar/week/2026-02-02';
const HOUR_PX = 48;

function block(page: Page, id: string) {
  return page.locator(`[data-event-id="${id}"]`);
}

function sheet(page: Page) {
  return page.locator('[data-sheet-kind]');
}

async function scrollTo(page: Page, minute: number) {
  await page
    .locator('[data-time-scroll]')
    .evaluate((element, top) => (element.scrollTop = top), (minute * HOUR_PX) / 60);
}

// Undo from the keyboard, with focus out of any text field (which keeps its own undo).
async function undo(page: Page) {
  await sheet(page).locator('.meta, .gone').first().click();
  await page.keyboard.press('Control+z');
}

async function setStarts(page: Page, clock: string) {
  const starts = sheet(page).getByLabel('Starts', { exact: true });
  await starts.fill(clock);
  await starts.press('Enter');
}

// Occurrence `index` of a daily series of three from Tuesday 3 February, 09:00–10:00.
function daily(index: number): Record<string, unknown> {
  const day = `2026-02-0${3 + index}`;
  const id = index === 0 ? 'daily' : `daily-r${index}`;
  const membership = {
    plumeSeries: 1,
    series: 'item:daily',
    index,
    rule: { frequency: 'daily', interval: 1, count: 3 },
  };
  const occurrence = event(id, 'Standup', `${day}T09:00`, `${day}T10:00`);
  const time = occurrence.time as Record<string, unknown>;
  return { ...occurrence, time: { ...time, recurrence: JSON.stringify(membership) } };
}

const SERIES_IDS = ['item:daily', 'item:daily-r1', 'item:daily-r2'];

async function seriesLabels(page: Page): Promise<(string | null)[]> {
  return Promise.all(SERIES_IDS.map((id) => block(page, id).getAttribute('aria-label')));
}

test('an event clicked on the grid opens its sheet; a new start keeps its length and Undo restores it', async () => {
  const page = await plan.open([event('lunch', 'Lunch', '2026-02-04T12:00', '2026-02-04T13:30')], {
    now: NOW,
    hash: WEEK,
  });
  await scrollTo(page, 10 * 60);
  await block(page, 'item:lunch').click();
  await expect.poll(() => page.evaluate(() => location.hash)).toBe(`${WEEK}?sheet=event/lunch`);
  const view = page.getByRole('dialog', { name: 'Lunch' });
  await view.getByRole('button', { name: 'Title: Lunch. Rename' }).waitFor();
  await view.getByText('Event · Personal · local', { exact: true }).waitFor();
  expect(await view.getByLabel('Starts', { exact: true }).inputValue()).toBe('12:00');
  expect(await view.getByLabel('Ends', { exact: true }).inputValue()).toBe('13:30');

  await setStarts(page, '14:15');
  await expect
    .poll(() => block(page, 'item:lunch').getAttribute('aria-label'))
    .toBe('Lunch, 14:15–15:45');
  expect(await view.getByLabel('Ends', { exact: true }).inputValue()).toBe('15:45');
  // The change is quiet: no toast of its own.
  expect(await page.getByText('Changed Lunch', { exact: false }).count()).toBe(0);

  await undo(page);
  await expect
    .poll(() => block(page, 'item:lunch').getAttribute('aria-label'))
    .toBe('Lunch, 12:00–13:30');
  await expect.poll(() => view.getByLabel('Starts', { exact: true }).inputValue()).toBe('12:00');

  // Narrowed to a phone, the week becomes its day and the sheet stays open over it.
  await page.setViewportSize({ width: 700, height: 800 });
  await expect
    .poll(() => page.evaluate(() => location.hash))
    .toBe('#/calendar/day/2026-02-02?sheet=event/lunch');
  await view.getByLabel('Starts', { exact: true }).waitFor();
});

test('renaming from the sheet header: a blank name refused, Escape cancels, Enter renames', async () => {
  const page = await plan.open([event('lunch', 'Lunch', '2026-02-04T12:00', '2026-02-04T13:00')], {
    now: NOW,
    hash: `${WEEK}?sheet=event/lunch`,
  });
  const view = sheet(page);
  await view.getByRole('button', { name: 'Title: Lunch. Rename' }).click();
  const field = view.getByRole('textbox', { name: 'Title' });
  await field.fill('   ');
  await field.press('Enter');
  await view.getByText("Name can't be empty").waitFor();
  // Escape ends the edit, not the sheet.
  await field.press('Escape');
  await view.getByRole('button', { name: 'Title: Lunch. Rename' }).click();
  await field.fill('Team lunch');
  await field.press('Enter');
  await view.getByRole('button', { name: 'Title: Team lunch. Rename' }).waitFor();
  await expect
    .poll(() => block(page, 'item:lunch').getAttribute('aria-label'))
    .toBe('Team lunch, 12:00–13:00');
});

test('a series edit reaches this event, the following ones or all, each undone in one step', async () => {
  const page = await plan.open([daily(0), daily(1), daily(2)], { now: NOW, hash: WEEK });
  await scrollTo(page, 8 * 60);
  const before = ['Standup, 09:00–10:00', 'Standup, 09:00–10:00', 'Standup, 09:00–10:00'];
  expect(await seriesLabels(page)).toEqual(before);

  const cases: [string, string[]][] = [
    ['one', ['Standup, 09:00–10:00', 'Standup, 10:30–11:30', 'Standup, 09:00–10:00']],
    ['future', ['Standup, 09:00–10:00', 'Standup, 10:30–11:30', 'Standup, 10:30–11:30']],
    ['all', ['Standup, 10:30–11:30', 'Standup, 10:30–11:30', 'Standup, 10:30–11:30']],
  ];
  for (const [scope, after] of cases) {
    // "future" comes from the address; "all" is chosen in the sheet; without either the sheet
    // edits this event only.
    const args = scope === 'future' ? 'id=daily-r1;scope=future' : 'daily-r1';
    await page.evaluate((hash) => (location.hash = hash), `${WEEK}?sheet=event/${args}`);
    await sheet(page).getByRole('button', { name: 'Title: Standup. Rename' }).waitFor();
    if (scope === 'all') {
      await sheet(page).getByLabel('Apply event edits to').click();
      await page.getByRole('menuitemradio', { name: 'Entire series' }).click();
    }
    await setStarts(page, '10:30');
    await expect.poll(() => seriesLabels(page)).toEqual(after);
    await undo(page);
    await expect.poll(() => seriesLabels(page)).toEqual(before);
  }
});

test('the sheet says "Not found" when its event goes away under it', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK });
  await scrollTo(page, 8 * 60);
  const column = (await page.locator('[data-column-day="2026-02-05"]').boundingBox())!;
  await page.mouse.click(column.x + column.width / 2, column.y + 10 * HOUR_PX + 1);
  const popover = page.getByRole('dialog', { name: 'New event' });
  await popover.getByLabel('Title').fill('Dentist');
  // Ctrl+Enter creates the event and opens its sheet.
  await page.keyboard.press('Control+Enter');
  await sheet(page).getByRole('button', { name: 'Title: Dentist. Rename' }).waitFor();
  // Undoing the creation removes the event while its sheet is open.
  await undo(page);
  await sheet(page).getByRole('heading', { name: 'Not found' }).waitFor();
  await sheet(page).getByText('This event is no longer in the calendar.').waitFor();
});

test('Delete… removes a plain event and the sheet closes once it settles', async () => {
  const page = await plan.open([event('lunch', 'Lunch', '2026-02-04T12:00', '2026-02-04T13:00')], {
    now: NOW,
    hash: `${WEEK}?sheet=event/lunch`,
  });
  await sheet(page).getByRole('button', { name: 'Delete…' }).click();
  await sheet(page).waitFor({ state: 'detached' });
  await block(page, 'item:lunch').waitFor({ state: 'detached' });
  expect(await page.evaluate(() => location.hash)).toBe(WEEK);
});

test('opened at its links, unlinking the place shows "Unlinked …" and Undo links it again', async () => {
  const flat = record({
    id: 'place:flat',
    type: 'place',
    slug: 'flat',
    title: 'Seaside flat',
    folder: 'folder:wiki-places',
    tag: 'flat',
    kind: 'Home',
    address: '',
    color: 'teal',
    sharedMeters: false,
    units: [],
    readings: [],
    utilitiesToTenant: false,
    monthlyBills: [],
  });
  const visit = {
    ...event('visit', 'Visit', '2026-02-05T10:00', '2026-02-05T11:00'),
    links: { place: 'place:flat' },
  };
  const page = await plan.open([flat, visit], {
    now: NOW,
    hash: `${WEEK}?sheet=event/id=visit;facet=links`,
  });
  const view = sheet(page);
  // The links facet takes focus on its first link.
  await expect
    .poll(() => page.evaluate(() => document.activeElement?.textContent))
    .toBe('Seaside flat');
  await view.getByRole('button', { name: 'Unlink Seaside flat' }).click();
  await page.getByText('Unlinked Seaside flat').waitFor();
  await view.getByRole('heading', { name: 'Links' }).waitFor({ state: 'detached' });
  await page.getByRole('button', { name: 'Undo' }).click();
  await view.getByRole('link', { name: 'Seaside flat' }).waitFor();
});

test('a downloaded event is shown read-only, without renaming or Delete', async () => {
  const holiday = event('carnival', 'Carnival', '2026-02-05T10:00', '2026-02-05T12:00', {
    source: 'ical',
    calendar: 'Holidays',
  });
  const page = await plan.open([holiday], { now: NOW, hash: `${WEEK}?sheet=event/carnival` });
  const view = sheet(page);
  await view.getByText('Event · Holidays · read-only', { exact: true }).waitFor();
  await view.getByText('Thu 5. 2. · 10:00–12:00').waitFor();
  await view
    .getByText(
      'This downloaded event is a read-only offline copy. Duplicate it to create a local event.',
    )
    .waitFor();
  expect(await view.getByRole('button', { name: /Rename/ }).count()).toBe(0);
  expect(await view.getByRole('button', { name: 'Delete…' }).count()).toBe(0);
  expect(await view.getByLabel('Starts', { exact: true }).count()).toBe(0);
  await view.getByRole('button', { name: 'More' }).click();
  const menu = page.getByRole('menu');
  await menu.getByRole('menuitem', { name: /Duplicate event…/ }).waitFor();
  expect(await menu.getByRole('menuitem', { name: /Delete/ }).count()).toBe(0);
});
