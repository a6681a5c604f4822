// Changes through the open vault: every change is sealed and stored, undo and redo follow the
// page's stack, and another window's change is never overwritten.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import {
  settled,
  turnProtectionOn,
  unlock,
  unlockButton,
  workspace,
  useStartupApp,
} from './support/startup-app';

const app = useStartupApp();

function titles(page: Page): Promise<string[]> {
  return page.locator('li[data-event-id] .title').allTextContents();
}

async function addEvent(page: Page, title: string): Promise<void> {
  await page.getByLabel('New event title').fill(title);
  await page.getByRole('button', { name: 'Add event' }).click();
}

test('create, rename, delete, undo and redo; the result survives a reload', async () => {
  const page = await app.open();
  await workspace(page).waitFor();
  await addEvent(page, 'Lunch');
  await expect.poll(() => titles(page)).toEqual(['Lunch']);

  await page.getByRole('button', { name: 'Rename' }).click();
  await page.getByLabel('Event title', { exact: true }).fill('Lunch with Ana');
  await page.getByRole('button', { name: 'Save' }).click();
  await expect.poll(() => titles(page)).toEqual(['Lunch with Ana']);

  await page.getByRole('button', { name: 'Delete' }).click();
  await expect.poll(() => titles(page)).toEqual([]);
  await page.keyboard.press('Control+Z');
  await expect.poll(() => titles(page)).toEqual(['Lunch with Ana']);
  await page.getByRole('button', { name: 'Undo', exact: true }).click();
  await expect.poll(() => titles(page)).toEqual(['Lunch']);
  await page.keyboard.press('Control+Shift+Z');
  await expect.poll(() => titles(page)).toEqual(['Lunch with Ana']);

  await page.reload();
  await settled(page);
  await expect.poll(() => titles(page)).toEqual(['Lunch with Ana']);
});

test('a second window’s change fails with the conflict message and changes nothing there', async () => {
  const first = await app.open();
  await workspace(first).waitFor();
  const second = await app.open();
  await workspace(second).waitFor();

  await addEvent(first, 'Dentist');
  await expect.poll(() => titles(first)).toEqual(['Dentist']);
  await addEvent(second, 'Gym');
  await second
    .getByText('Another window changed this vault. Lock and unlock to reload it.')
    .waitFor();
  expect(await titles(second)).toEqual([]);

  await second.reload();
  await settled(second);
  await expect.poll(() => titles(second)).toEqual(['Dentist']);
});

test('a lock ends the undo history: after unlocking, Ctrl+Z says there is nothing to undo', async () => {
  const page = await app.open();
  await workspace(page).waitFor();
  await turnProtectionOn(page);
  await unlock(page);
  await workspace(page).waitFor();
  await addEvent(page, 'Dentist');
  await expect.poll(() => titles(page)).toEqual(['Dentist']);

  await page.keyboard.press('Control+Shift+L');
  await unlockButton(page).waitFor();
  await unlock(page);
  await workspace(page).waitFor();
  await page.keyboard.press('Control+Z');
  await page.getByText('Nothing to undo').waitFor();
  expect(await titles(page)).toEqual(['Dentist']);
});
