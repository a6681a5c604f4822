// A save that does not fit the storage, in Chromium with a small quota for the page's origin
// (the DevTools override, set before the vault is stored): the change is refused with the
// system's words, the plan keeps showing the state before it, the stored vault is the one
// before it, and once there is room again the same change saves.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, setQuota, usePlanApp } from './support/plan-app';
import { storedEnvelope } from './support/stored-envelope';

const plan = usePlanApp();
const WEEK = '#/calendar/week/2026-02-02';
const LUNCH = event('lunch', 'Lunch', '2026-02-04T12:00', '2026-02-04T13:00');
// Room for the stored vault of one event, not for one with long notes besides.
const QUOTA = 256 * 1024;
const NOTES = 'Agenda and minutes. '.repeat(12_000);

// Creates "Dinner" with long notes through the creation sheet.
async function createDinner(page: Page): Promise<void> {
  await page.evaluate((week) => {
    location.hash = `${week}?sheet=event/new=1;date=2026-02-05;time=19:00;title=Dinner`;
  }, WEEK);
  const title = page.getByPlaceholder('Untitled event');
  await expect.poll(() => title.inputValue()).toBe('Dinner');
  await page.getByText('Location & notes').click();
  await page.getByPlaceholder('Notes, agenda, or useful details').fill(NOTES);
  await title.press('Control+Enter');
}

test('a save over the quota is refused and changes nothing; with room again it saves', async () => {
  const page = await plan.open([LUNCH], { now: '2026-02-03T08:00', hash: WEEK, quotaBytes: QUOTA });
  await page.locator('[data-event-id="item:lunch"]').waitFor();
  const dinner = page.locator('[data-event-id]', { hasText: 'Dinner' });
  const before = await storedEnvelope(page);

  await createDinner(page);
  await page.getByText('Save failed. Check free space and export a backup.').first().waitFor();
  expect(await dinner.count()).toBe(0);
  expect(await storedEnvelope(page)).toBe(before);

  await setQuota(page, new URL(page.url()).origin, 64 * 1024 * 1024);
  await page.getByRole('button', { name: 'Create event' }).click();
  await dinner.first().waitFor();
  expect(await storedEnvelope(page)).not.toBe(before);
});
