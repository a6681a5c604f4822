// The overlay layer in Chromium, through a test sheet view that only the harness registers:
// sheets and their history and drafts, a menu over a sheet, the confirmation dialog, the
// picker from its date field, and the keyboard alone.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, afterEach, expect, test } from 'vitest';
import { buildOverlayHarness, serveOverlayHarness } from './support/overlay-app';
import { startApp, type StartupApp } from './support/startup-app';
import type { BrowserContext } from 'playwright-core';

let app: StartupApp;
let files: Map<string, Buffer>;
let context: BrowserContext;

beforeAll(async () => {
  [app, files] = await Promise.all([startApp(), buildOverlayHarness()]);
});
afterAll(async () => {
  await app?.close();
});
beforeEach(async () => {
  context = await app.newContext();
  await serveOverlayHarness(context, files);
});
afterEach(async () => {
  await context?.close();
});

async function openWorkspace(): Promise<Page> {
  const page = await app.open(context);
  await page.getByRole('navigation', { name: 'Calendar navigation' }).waitFor();
  return page;
}

const hash = (page: Page) => page.evaluate(() => location.hash);
const sheet = (page: Page) => page.getByRole('dialog', { name: /^Sheet / });

test('a sheet query survives the redirect; closing a sheet returns to the page’s address', async () => {
  const page = await openWorkspace();
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-04?sheet=test/a'));
  await expect.poll(() => hash(page)).toBe('#/calendar/week/2026-03-02?sheet=test/a');
  await sheet(page).waitFor();

  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-09'));
  await page.getByRole('dialog').waitFor({ state: 'detached' });
  await page.getByRole('button', { name: 'Workspace actions' }).focus();
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-09?sheet=test/b'));
  await sheet(page).waitFor();
  await page.getByRole('button', { name: 'Close' }).click();
  await expect.poll(() => hash(page)).toBe('#/calendar/week/2026-03-09');
});

test('a dirty sheet discarded with Escape comes back with its draft through Undo', async () => {
  const page = await openWorkspace();
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-02?sheet=test/a'));
  const note = page.getByLabel('Note');
  await note.waitFor();
  // Focus moved into the sheet's first field.
  await expect.poll(() => note.evaluate((field) => field === document.activeElement)).toBe(true);
  await page.keyboard.type('Buy bread');
  await page.keyboard.press('Escape');
  await sheet(page).waitFor({ state: 'detached' });
  await page.getByText('Draft discarded').waitFor();
  await page.getByRole('button', { name: 'Undo' }).click();
  await expect.poll(() => page.getByLabel('Note').inputValue()).toBe('Buy bread');
  // Ctrl+Enter runs the primary action.
  await page.keyboard.press('Control+Enter');
  await expect.poll(() => page.getByTestId('state').textContent()).toBe('Buy bread||');
});

test('a menu over a sheet closes first on Escape; the dialog answers from the keyboard', async () => {
  const page = await openWorkspace();
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-02?sheet=test/a'));
  await sheet(page).waitFor();
  await page.getByRole('button', { name: 'More' }).click();
  const menu = page.getByRole('menu', { name: 'Sheet actions' });
  await menu.waitFor();
  await page.keyboard.press('Escape');
  await menu.waitFor({ state: 'detached' });
  await expect.poll(() => sheet(page).count()).toBe(1);

  await page.getByRole('button', { name: 'Ask' }).click();
  const dialog = page.getByRole('alertdialog', { name: 'Remove this?' });
  await dialog.waitFor();
  // Focus starts on Cancel and cannot leave the dialog.
  await expect
    .poll(() => page.evaluate(() => document.activeElement?.textContent?.trim()))
    .toBe('Cancel');
  await page.keyboard.press('Control+Enter');
  await dialog.waitFor({ state: 'detached' });
  await expect.poll(() => page.getByTestId('state').textContent()).toBe('|removed|');
  await page.keyboard.press('Escape');
  await sheet(page).waitFor({ state: 'detached' });
});

test('the date field reads typed days and keeps a refusal; the picker returns focus', async () => {
  const page = await openWorkspace();
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-02?sheet=test/a'));
  const field = page.getByLabel('Day', { exact: true });
  await field.fill('someday');
  await field.press('Enter');
  await page.getByText('Not a date').waitFor();
  expect(await field.inputValue()).toBe('someday');
  await field.fill('14. 3.');
  await field.press('Enter');
  await expect.poll(() => page.getByTestId('state').textContent()).toMatch(/\|\|\d{4}-03-14$/);
  await field.press('ArrowDown');
  await page
    .getByRole('dialog', { name: 'Day' })
    .or(page.locator('[data-picker]'))
    .first()
    .waitFor();
  await page.keyboard.press('Escape');
  await expect.poll(() => field.evaluate((input) => input === document.activeElement)).toBe(true);
});

test('the Workspace actions menu and Arrange rail work from the keyboard alone', async () => {
  const page = await openWorkspace();
  await page.getByRole('button', { name: 'Workspace actions' }).focus();
  await page.keyboard.press('Enter');
  const actions = page.getByRole('menu', { name: 'Workspace actions' });
  await actions.waitFor();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await actions.waitFor({ state: 'detached' });
  await expect.poll(() => page.getByRole('heading', { name: 'Agenda' }).count()).toBe(1);

  await page.getByRole('button', { name: 'Switch colour theme' }).focus();
  await page.keyboard.press('Shift+F10');
  const arrange = page.getByRole('menu', { name: 'Arrange rail' });
  await arrange.waitFor();
  await expect
    .poll(() => arrange.getByRole('menuitem', { name: 'Move up' }).getAttribute('aria-disabled'))
    .toBe('true');
  await page.keyboard.press('Escape');
  await arrange.waitFor({ state: 'detached' });
});

test('a select opens the menu in its place; nine options bring the filter, eight do not', async () => {
  const page = await openWorkspace();
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-02?sheet=test/a'));
  await page.getByLabel('Few').click();
  const few = page.getByRole('menu', { name: 'Few' });
  await few.waitFor();
  expect(await page.getByPlaceholder('Find an option…').count()).toBe(0);
  await few.getByRole('menuitemradio', { name: 'Option 3' }).click();
  await page.getByLabel('Many').focus();
  await page.keyboard.press('ArrowDown');
  await page.getByRole('menu', { name: 'Many' }).waitFor();
  await page.getByPlaceholder('Find an option…').fill('8');
  await page.keyboard.press('Enter');
  await expect.poll(() => page.getByTestId('choices').textContent()).toBe('3|8');
});

test('on a narrow window a menu opens as a bottom sheet over a see-through "Close" backdrop', async () => {
  const page = await app.open(context, (p) => p.setViewportSize({ width: 700, height: 760 }));
  await page.getByRole('navigation', { name: 'Calendar navigation' }).waitFor();
  // A right click leaves the pointer over the backdrop: it must stay a veil, not a hover fill.
  await page.getByRole('button', { name: 'Show agenda' }).click({ button: 'right' });
  await page.getByRole('menu', { name: 'Arrange rail' }).waitFor();
  const veil = page.getByRole('button', { name: 'Close', exact: true });
  expect(await veil.evaluate((element) => getComputedStyle(element).backgroundColor)).toMatch(
    /^rgba\(.*, 0\.\d+\)$/,
  );
  await veil.click();
  await page.getByRole('menu', { name: 'Arrange rail' }).waitFor({ state: 'detached' });
});
