// The add-reminder popover in Chromium, opened from an event's sheet through "Add reminder" →
// "Custom…": placed under the button, a label and a choice made with the keys, Enter adding it;
// the custom moment typed and read; Escape and a press outside; a phone's bottom sheet.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
// Wednesday 4 February, 10:00; the event is Thursday 5 February, 10:00–11:00.
const NOW = '2026-02-04T10:00';
const STANDUP = event('standup', 'Standup', '2026-02-05T10:00', '2026-02-05T11:00');

function sheet(page: Page) {
  return page.locator('[data-sheet-frame]');
}

function popover(page: Page) {
  return page.getByRole('dialog', { name: 'Add reminder' });
}

function reminderTexts(page: Page) {
  return sheet(page).locator('[data-section="reminders"] li .text').allInnerTexts();
}

async function openSheet(how: { hash: string; width?: number }): Promise<Page> {
  const page = await plan.open([STANDUP], { now: NOW, ...how });
  await sheet(page).getByText('Event · Personal · local').waitFor();
  return page;
}

// "Add reminder" → "Custom…"; returns the button the menu was opened from.
async function openPopover(page: Page) {
  const button = sheet(page).getByRole('button', { name: 'Add reminder' }).first();
  await button.click();
  await page.getByRole('menu', { name: 'Add reminder' }).getByRole('menuitem').last().waitFor();
  const items = page.getByRole('menu', { name: 'Add reminder' }).getByRole('menuitem');
  expect(await items.last().innerText()).toBe('Custom…');
  await items.last().click();
  await popover(page).waitFor();
  return button;
}

async function chosen(page: Page): Promise<string> {
  return popover(page).getByRole('option', { selected: true }).locator('span').first().innerText();
}

test('the popover opens under its button; a label and a choice made with the keys, Enter adds it', async () => {
  const page = await openSheet({ hash: '#/calendar/week/2026-02-02?sheet=event/standup' });
  const button = await openPopover(page);

  // 4 px below the button, right edges in line.
  const anchor = (await button.boundingBox())!;
  await expect
    .poll(async () => {
      const box = (await popover(page).boundingBox())!;
      return [Math.round(box.y - anchor.y - anchor.height), Math.round(box.x + box.width)];
    })
    .toEqual([4, Math.round(anchor.x + anchor.width)]);

  const label = popover(page).getByRole('textbox', { name: 'What about?' });
  await expect.poll(() => label.evaluate((field) => field === document.activeElement)).toBe(true);
  expect(await label.getAttribute('placeholder')).toBe('What about? (optional)');
  expect(
    await popover(page).getByRole('listbox', { name: 'When' }).getByRole('option').allInnerTexts(),
  ).toEqual([
    'Today 18:00\nWed 4. 2.',
    'Tomorrow 09:00\nThu 5. 2.',
    'Next Monday 09:00\nMon 9. 2.',
    'Custom…',
  ]);
  expect(await chosen(page)).toBe('Tomorrow 09:00');

  await label.fill('Bring the slides');
  // Up and Down go round, "Custom…" included.
  await label.press('ArrowUp');
  expect(await chosen(page)).toBe('Today 18:00');
  await label.press('ArrowUp');
  expect(await chosen(page)).toBe('Custom…');
  await label.press('ArrowDown');
  await label.press('ArrowDown');
  await label.press('ArrowDown');
  expect(await chosen(page)).toBe('Next Monday 09:00');
  await label.press('Enter');

  await popover(page).waitFor({ state: 'detached' });
  await page.locator('.toast', { hasText: 'Added a reminder · Mon 9. 2. 09:00' }).waitFor();
  await expect.poll(() => reminderTexts(page)).toEqual(['Mon 9. 2. 09:00']);
  // Focus is back on the button that opened the menu.
  await expect.poll(() => button.evaluate((node) => node === document.activeElement)).toBe(true);
});

test('"Custom…": a typed moment is read, Escape clears it, Enter adds at it', async () => {
  const page = await openSheet({ hash: '#/calendar/week/2026-02-02?sheet=event/standup' });
  await openPopover(page);
  const label = popover(page).getByRole('textbox', { name: 'What about?' });
  await label.press('ArrowDown');
  await label.press('ArrowDown');
  expect(await chosen(page)).toBe('Custom…');

  // Enter without a moment moves to the field that takes one.
  await label.press('Enter');
  const at = popover(page).getByRole('textbox', { name: 'Remind at' });
  await expect.poll(() => at.evaluate((field) => field === document.activeElement)).toBe(true);
  expect(await at.getAttribute('placeholder')).toBe('Remind at: fri 9:00, jutri 18:00');
  const group = popover(page).getByRole('group', { name: 'Reminder' });
  expect(await group.getByRole('button', { disabled: true }).allInnerTexts()).toEqual([
    'At start\nNeeds a day',
    '15 min before\nNeeds a day',
    '1 h before\nNeeds a day',
    'Evening before 18:00\nNeeds a day',
  ]);

  await at.fill('lunch');
  await popover(page).getByText('Not a date', { exact: true }).waitFor();
  await at.press('Escape');
  expect(await at.inputValue()).toBe('');
  expect(await popover(page).isVisible()).toBe(true);

  await at.fill('fri 9:00');
  await popover(page).getByRole('button', { name: 'Remind Fri 6. 2. 09:00' }).waitFor();
  await at.press('Enter');
  await popover(page).waitFor({ state: 'detached' });
  await expect.poll(() => reminderTexts(page)).toEqual(['Fri 6. 2. 09:00']);
});

test('Escape closes the popover and leaves the sheet; so does a press outside it', async () => {
  const page = await openSheet({ hash: '#/calendar/week/2026-02-02?sheet=event/standup' });
  await openPopover(page);
  await page.keyboard.press('Escape');
  await popover(page).waitFor({ state: 'detached' });
  expect(await sheet(page).isVisible()).toBe(true);

  await openPopover(page);
  await sheet(page).getByText('Event · Personal · local').click();
  await popover(page).waitFor({ state: 'detached' });
  expect(await sheet(page).locator('[data-section="reminders"]').count()).toBe(0);
});

test('on a phone the popover is a bottom sheet over a "Close" backdrop', async () => {
  const page = await openSheet({
    hash: '#/calendar/day/2026-02-04?sheet=event/standup',
    width: 400,
  });
  await openPopover(page);
  const box = (await popover(page).boundingBox())!;
  expect([
    Math.round(box.x),
    Math.round(box.x + box.width),
    Math.round(box.y + box.height),
  ]).toEqual([8, 392, 792]);
  // The backdrop just under it closes it, and only it.
  await page
    .getByRole('button', { name: 'Close' })
    .last()
    .click({ position: { x: 200, y: 20 } });
  await popover(page).waitFor({ state: 'detached' });
  expect(await sheet(page).isVisible()).toBe(true);

  await openPopover(page);
  await popover(page).getByRole('button', { name: 'Add reminder ↵' }).click();
  await popover(page).waitFor({ state: 'detached' });
  await expect.poll(() => reminderTexts(page)).toEqual(['Thu 5. 2. 09:00']);
});
