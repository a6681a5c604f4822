// The workspace on a 20000-record vault in Chromium, each time against an empty vault in the
// same page: from pressing "Unlock your space" to the workspace's first paint, a route change
// between two weeks, and opening a sheet and a menu (each to the next paint). The page is the
// overlay harness (the product plus a test sheet view). Prints the medians and ratios; run with
// VEMO_BENCH=1 (it asserts no times).
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import {
  buildBackendHarness,
  loadBackendHarness,
  serveBackendHarness,
} from './support/backend-browser';
import { benchRecords } from './support/bench-vault';
import { buildOverlayHarness, serveOverlayHarness } from './support/overlay-app';
import { startApp, type StartupApp } from './support/startup-app';

// The harness seals with this passphrase.
const PASSPHRASE = 'correct horse battery staple';
const ROUNDS = 5;

let app: StartupApp;
let files: Map<string, Buffer>;
let overlayFiles: Map<string, Buffer>;

beforeAll(async () => {
  if (!process.env.VEMO_BENCH) return;
  [app, files, overlayFiles] = await Promise.all([
    startApp(),
    buildBackendHarness(),
    buildOverlayHarness(),
  ]);
});

afterAll(async () => {
  await app?.close();
});

async function storeVault(page: Page, extra: Record<string, unknown>[]): Promise<void> {
  // A blank page of the app's origin holds the harness while nothing else has the database open.
  await page.goto(new URL('/backend/blank.html', page.url()).href);
  await loadBackendHarness(page);
  await page.evaluate((extra) => window.backendHarness.storeProtected(extra), extra);
  await page.goto(new URL('/index.html', page.url()).href);
  await page.getByRole('button', { name: 'Unlock your space' }).waitFor();
}

// Pressing unlock to the frame after the workspace with its sidebar is in the document.
function timeUnlock(page: Page): Promise<number> {
  return page.evaluate(
    () =>
      new Promise<number>((resolve) => {
        const button = [...document.querySelectorAll('button')].find((b) =>
          b.textContent?.includes('Unlock your space'),
        )!;
        const start = performance.now();
        button.click();
        const poll = () => {
          if (
            document.querySelector('#workspace-sidebar li') &&
            document.querySelector('nav[aria-label="Calendar navigation"]')
          )
            requestAnimationFrame(() => resolve(performance.now() - start));
          else requestAnimationFrame(poll);
        };
        requestAnimationFrame(poll);
      }),
  );
}

// From setting the address to the frame after the crumb names the new week.
function timeWeekChange(page: Page, hash: string, label: string): Promise<number> {
  return page.evaluate(
    ([hash, label]) =>
      new Promise<number>((resolve) => {
        const start = performance.now();
        location.hash = hash!;
        const poll = () => {
          if (document.querySelector('[aria-current="page"]')?.textContent?.includes(label!))
            requestAnimationFrame(() => resolve(performance.now() - start));
          else requestAnimationFrame(poll);
        };
        requestAnimationFrame(poll);
      }),
    [hash, label],
  );
}

// From a press (or an address) to the frame after `selector` is in the document.
function timeOpen(page: Page, open: string, selector: string): Promise<number> {
  return page.evaluate(
    ([open, selector]) =>
      new Promise<number>((resolve) => {
        const start = performance.now();
        if (open!.startsWith('#')) location.hash = open!;
        else document.querySelector<HTMLElement>(open!)!.click();
        const poll = () => {
          if (document.querySelector(selector!))
            requestAnimationFrame(() => resolve(performance.now() - start));
          else requestAnimationFrame(poll);
        };
        requestAnimationFrame(poll);
      }),
    [open, selector],
  );
}

const median = (times: number[]) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)]!;

interface Figures {
  unlockMs: number;
  weekMs: number;
  sheetMs: number;
  menuMs: number;
}

async function measure(page: Page): Promise<Figures> {
  const unlock: number[] = [];
  const week: number[] = [];
  const sheet: number[] = [];
  const menu: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    await page.getByLabel('Passphrase').fill(PASSPHRASE);
    unlock.push(await timeUnlock(page));
    week.push(await timeWeekChange(page, '#/calendar/week/2026-03-02', '2.–8. 3. 2026'));
    week.push(await timeWeekChange(page, '#/calendar/week/2026-03-09', '9.–15. 3. 2026'));
    sheet.push(
      await timeOpen(page, '#/calendar/week/2026-03-09?sheet=test/a', '[data-sheet-frame]'),
    );
    await page.keyboard.press('Escape');
    await page.locator('[data-sheet-frame]').waitFor({ state: 'detached' });
    menu.push(await timeOpen(page, 'button[aria-label="Workspace actions"]', '#atrium-menu'));
    await page.keyboard.press('Escape');
    await page.locator('#atrium-menu').waitFor({ state: 'detached' });
    await page.keyboard.press('Control+Shift+L');
    await page.getByRole('button', { name: 'Unlock your space' }).waitFor();
  }
  return {
    unlockMs: median(unlock),
    weekMs: median(week),
    sheetMs: median(sheet),
    menuMs: median(menu),
  };
}

test.skipIf(!process.env.VEMO_BENCH)(
  'unlock to first paint and a week change, 20000 records against an empty vault',
  async () => {
    const context = await app.newContext();
    await serveBackendHarness(context, files);
    await serveOverlayHarness(context, overlayFiles);
    const page = await app.open(context);
    await storeVault(page, []);
    const empty = await measure(page);
    await storeVault(page, benchRecords());
    const full = await measure(page);
    console.log(
      JSON.stringify({
        empty,
        full,
        unlockRatio: full.unlockMs / empty.unlockMs,
        weekRatio: full.weekMs / empty.weekMs,
        sheetRatio: full.sheetMs / empty.sheetMs,
        menuRatio: full.menuMs / empty.menuMs,
      }),
    );
    await context.close();
    expect(full.unlockMs).toBeGreaterThan(0);
  },
);
