// The month grid, the event search, the calendars panel and the agenda in Chromium: rows and
// "more" in a busy day, a band drag across weeks, accent-free search with its filter and count,
// the agenda's pages, hiding a calendar everywhere, creating into a hidden default calendar, and
// the add-calendar dialog.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { calendars, event, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const NOW = '2026-02-04T08:00';
const MONTH = '#/calendar/month/2026-02';
const WEEK = '#/calendar/week/2026-02-02';

function five(day: string): Record<string, unknown>[] {
  return ['08', '10', '12', '14', '16'].map((hour, index) =>
    event(`m${index}`, `Meeting ${index}`, `${day}T${hour}:00`, `${day}T${hour}:30`),
  );
}

function cell(page: Page, day: string) {
  return page.locator(`[data-month-day="${day}"]`);
}

// The sidebar's panel, through its rail tool ("Show agenda" while another panel shows).
async function showPanel(page: Page, panel: 'agenda' | 'calendars') {
  const show = page.getByRole('button', { name: `Show ${panel}`, exact: true });
  if ((await show.count()) > 0) await show.click();
}

test('a day with five events shows three rows and "+2 more"', async () => {
  const page = await plan.open(five('2026-02-10'), { now: NOW, hash: MONTH });
  await expect.poll(() => cell(page, '2026-02-10').locator('[data-event-id]').count()).toBe(3);
  await cell(page, '2026-02-10').getByRole('button', { name: '+2 more' }).click();
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/calendar/day/2026-02-10');
});

test('on a phone the busy day shows four dots and a tap opens it', async () => {
  const phone = await plan.open(five('2026-02-10'), { now: NOW, hash: MONTH, width: 600 });
  await expect.poll(() => cell(phone, '2026-02-10').locator('.dot').count()).toBe(4);
  await cell(phone, '2026-02-10').click();
  await expect.poll(() => phone.evaluate(() => location.hash)).toBe('#/calendar/day/2026-02-10');
});

test('a band dragged across two weeks creates one all-day event spanning them', async () => {
  const page = await plan.open([], { now: NOW, hash: MONTH });
  const from = (await cell(page, '2026-02-12').boundingBox())!;
  const to = (await cell(page, '2026-02-17').boundingBox())!;
  await page.mouse.move(from.x + from.width / 2, from.y + from.height - 10);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2 + 10, from.y + from.height - 10, { steps: 2 });
  await page.mouse.move(to.x + to.width / 2, to.y + to.height - 10, { steps: 6 });
  await page.getByText('Thu 12.–Tue 17. 2. · 6 days').waitFor();
  await page.mouse.up();
  const popover = page.getByRole('dialog', { name: 'New event' });
  await popover.getByLabel('Title').fill('Ski week');
  await page.keyboard.press('Enter');
  for (const day of ['2026-02-12', '2026-02-15', '2026-02-17'])
    await cell(page, day).getByText('Ski week').waitFor();
  expect(await cell(page, '2026-02-18').getByText('Ski week').count()).toBe(0);
  expect(
    await page.locator('[data-event-id="' + (await idOf(page, 'Ski week')) + '"]').count(),
  ).toBe(6);
});

async function idOf(page: Page, title: string): Promise<string> {
  return (await page
    .locator('[data-event-id]', { hasText: title })
    .first()
    .getAttribute('data-event-id'))!;
}

test('"cafe" finds "Café", every word must match, and the calendar filter keeps the count right', async () => {
  const page = await plan.open(
    [
      calendars([
        { id: 'Personal', name: 'Personal', color: 'teal' },
        { id: 'local-work', name: 'Work', color: 'plum' },
      ]),
      event('a', 'Café with Ana', '2026-02-05T10:00', '2026-02-05T11:00'),
      event('b', 'Lunch', '2026-03-03T12:00', '2026-03-03T13:00', { calendar: 'local-work' }),
      event('c', 'Cafe planning', '2026-04-01T09:00', '2026-04-01T10:00', {
        calendar: 'local-work',
      }),
    ],
    { now: NOW, hash: WEEK },
  );
  const field = page.getByLabel('Search events');
  await field.fill('cafe');
  await page.getByText('2 events · All dates').waitFor();
  await page.getByRole('button', { name: /Café with Ana/ }).waitFor();
  await page.getByRole('combobox', { name: 'Calendar', exact: true }).selectOption('local-work');
  await page.getByText('1 event · All dates').waitFor();
  await field.fill('cafe ana');
  await page.getByText('No events match your search.').waitFor();
  await page.getByRole('button', { name: 'Clear search' }).click();
  await page.locator('[data-plan-grid]').waitFor();
});

test('the agenda pages 250 events of a week by a hundred', async () => {
  const records = Array.from({ length: 250 }, (_, i) => {
    const day = `2026-02-0${2 + (i % 7)}`;
    const minute = 7 * 60 + (i % 50) * 15;
    const clock = (m: number) =>
      `${String(Math.floor(m / 60)).padStart(2, '0')}:${String(m % 60).padStart(2, '0')}`;
    return event(`g${i}`, `Item ${i}`, `${day}T${clock(minute)}`, `${day}T${clock(minute + 15)}`);
  });
  const page = await plan.open(records, { now: NOW, hash: WEEK });
  await showPanel(page, 'agenda');
  const agenda = page.getByRole('region', { name: 'Event agenda' });
  await agenda.getByText('250 events').waitFor();
  const rows = agenda.locator('[data-event-id]');
  await expect.poll(() => rows.count()).toBe(100);
  await agenda.getByRole('button', { name: 'Show more events' }).click();
  await expect.poll(() => rows.count()).toBe(200);
  await agenda.getByRole('button', { name: 'Show more events' }).click();
  await expect.poll(() => rows.count()).toBe(250);
  expect(await agenda.getByRole('button', { name: 'Show more events' }).count()).toBe(0);
  // Another week starts again at a hundred.
  await page.keyboard.press('ArrowRight');
  await agenda.getByText('0 events').waitFor();
  await page.keyboard.press('ArrowLeft');
  await expect.poll(() => rows.count()).toBe(100);
});

test('hiding a calendar takes its events off the grid, the month and the agenda, after a reload too', async () => {
  const page = await plan.open(
    [
      calendars([
        { id: 'Personal', name: 'Personal', color: 'teal' },
        { id: 'local-work', name: 'Work', color: 'plum' },
      ]),
      event('w', 'Standup', '2026-02-03T09:00', '2026-02-03T09:30', { calendar: 'local-work' }),
    ],
    { now: NOW, hash: WEEK },
  );
  await showPanel(page, 'calendars');
  const standup = page.locator('[data-event-id="item:w"]');
  await expect.poll(() => standup.count()).toBe(1);
  await page.getByRole('checkbox', { name: 'Show Work' }).uncheck();
  await expect.poll(() => standup.count()).toBe(0);
  await page.evaluate(() => (location.hash = '#/calendar/month/2026-02'));
  await cell(page, '2026-02-03').waitFor();
  expect(await standup.count()).toBe(0);
  await page.reload();
  await page.getByLabel('Passphrase').fill('correct horse battery staple');
  await page.getByRole('button', { name: 'Unlock your space' }).click();
  await cell(page, '2026-02-03').waitFor();
  expect(await standup.count()).toBe(0);
  expect(await page.getByRole('checkbox', { name: 'Show Work' }).isChecked()).toBe(false);
});

test('creating into the hidden default calendar shows it again', async () => {
  const page = await plan.open(
    [calendars([{ id: 'Personal', name: 'Personal', color: 'teal', visible: false }])],
    { now: NOW, hash: WEEK },
  );
  await showPanel(page, 'calendars');
  const box = (await page.locator('[data-column-day="2026-02-05"]').boundingBox())!;
  await page.locator('[data-time-scroll]').evaluate((element) => (element.scrollTop = 8 * 48));
  await page.mouse.click(box.x + box.width / 2, box.y + 10 * 48 + 1);
  await page.getByRole('dialog', { name: 'New event' }).getByLabel('Title').fill('Dentist');
  await page.keyboard.press('Enter');
  await page.locator('[data-event-id]', { hasText: 'Dentist' }).waitFor();
  await expect
    .poll(() => page.getByRole('checkbox', { name: 'Show Personal' }).isChecked())
    .toBe(true);
});

test('the add-calendar dialog refuses a blank name and gives focus back when it closes', async () => {
  const page = await plan.open([], { now: NOW, hash: WEEK });
  await showPanel(page, 'calendars');
  const add = page.getByRole('button', { name: 'Add local calendar' });
  await add.click();
  const dialog = page.getByRole('dialog', { name: 'Add local calendar' });
  const create = dialog.getByRole('button', { name: 'Create calendar' });
  expect(await create.isDisabled()).toBe(true);
  await dialog.getByLabel('New calendar name').fill('   ');
  expect(await create.isDisabled()).toBe(true);
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  await expect
    .poll(() => page.evaluate(() => document.activeElement?.textContent?.trim()))
    .toBe('Add local calendar');
  await add.click();
  await dialog.getByLabel('New calendar name').fill('Garden');
  await dialog.getByRole('radio', { name: 'Green' }).check();
  await create.click();
  await dialog.waitFor({ state: 'detached' });
  await page.getByRole('checkbox', { name: 'Show Garden' }).waitFor();
});
