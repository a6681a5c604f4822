// The whole page as a user meets it, for the start-up tests: one page server and one Chromium
// per test file, a fresh browser context (an empty profile) per test.
import type { BrowserContext, Locator, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import { launchChromiumBeside } from './chromium';
import { startPageServer } from './page-server';

export const PASSPHRASE = 'a long enough passphrase';

export interface StartupApp {
  // Where the page server serves the page.
  origin: string;
  newContext(): Promise<BrowserContext>;
  // Opens the page and waits until the opening screen has gone.
  open(context: BrowserContext, before?: (page: Page) => Promise<void>): Promise<Page>;
  close(): Promise<void>;
}

// For a test file: one app for the file and a fresh context (an empty profile) for each test,
// kept by vitest's hooks; `open` opens a page of the current test's context.
export function useStartupApp(): { open(before?: (page: Page) => Promise<void>): Promise<Page> } {
  let app: StartupApp | undefined;
  let context: BrowserContext | undefined;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.close();
  });
  beforeEach(async () => {
    context = await app!.newContext();
  });
  afterEach(async () => {
    await context?.close();
  });
  return { open: (before) => app!.open(context!, before) };
}

export async function startApp(): Promise<StartupApp> {
  const { browser, origin, close } = await launchChromiumBeside(await startPageServer());
  return {
    origin,
    newContext: () => browser.newContext(),
    async open(context, before) {
      const page = await context.newPage();
      await before?.(page);
      await page.goto(`${origin}/index.html`);
      await settled(page);
      return page;
    },
    close,
  };
}

// Waits for the workspace or the lock screen, after a load or a reload.
export async function settled(page: Page): Promise<void> {
  await page.locator('[data-product="calendar"], .lock-screen').first().waitFor();
}

export function workspace(page: Page): Locator {
  return page.locator('[data-product="calendar"]');
}

export function unlockButton(page: Page): Locator {
  return page.getByRole('button', { name: 'Unlock your space' });
}

export async function openSettings(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Settings', exact: true }).click();
  await page.getByRole('heading', { name: 'Settings' }).waitFor();
}

// Turns protection on from the settings switch; the page locks and reloads to the lock screen.
export async function turnProtectionOn(page: Page): Promise<void> {
  await openSettings(page);
  await page.getByRole('switch', { name: 'Password protection' }).click();
  const dialog = page.getByRole('dialog', { name: 'Turn on password protection' });
  await dialog.getByLabel('New passphrase').fill(PASSPHRASE);
  await dialog.getByLabel('Repeat passphrase').fill(PASSPHRASE);
  await dialog.getByRole('button', { name: 'Continue' }).click();
  await unlockButton(page).waitFor();
}

export async function unlock(page: Page, passphrase = PASSPHRASE): Promise<void> {
  await page.getByLabel('Passphrase').fill(passphrase);
  await unlockButton(page).click();
}
