// The plan page in Chromium over a vault of chosen events: each test gets a fresh profile whose
// vault the backend harness seals with the given records, a clock fixed at a chosen instant,
// and the workspace unlocked at a chosen address.
//
//   const plan = usePlanApp();
//   const page = await plan.open([event('a', 'Lunch', '2026-02-04T12:00', '2026-02-04T13:00')], {
//     now: '2026-02-04T10:00', hash: '#/calendar/week/2026-02-02',
//   });
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import { buildBackendHarness, loadBackendHarness, serveBackendHarness } from './backend-browser';
import { startApp, type StartupApp } from './startup-app';
import { stampedRecord } from '../../../app/core/record-testing';

// The harness seals with this passphrase.
const HARNESS_PASSPHRASE = 'correct horse battery staple';

export interface PlanOpen {
  // Wall-clock time in Ljubljana (winter: UTC+1), `YYYY-MM-DDTHH:MM`.
  now: string;
  hash: string;
  width?: number;
  height?: number;
  // `fixed`: the page's clock stands at `now`; `running`: it runs on from `now` (Playwright's
  // installed clock, which a test may pause and move); `real`: the machine's own clock, `now`
  // unused (benchmarks: Playwright's clocks put a stand-in for `performance` in the page).
  clock?: 'fixed' | 'running' | 'real';
  // The vault opens with this device's key: no passphrase, and it never locks by itself (not
  // after five idle minutes of a moved clock, not when the page is hidden).
  device?: boolean;
  // The origin's storage quota in bytes (Chromium's DevTools override), set before the page
  // touches storage: Chromium keeps the quota an origin opened its database with.
  quotaBytes?: number;
}

export interface EventOptions {
  allDay?: boolean;
  source?: string;
  calendar?: string;
}

// A record with the stamps every stored record carries.
export const record = stampedRecord;

// An event record as the vault stores it; timed values are `YYYY-MM-DDTHH:MM`.
export function event(
  slug: string,
  title: string,
  start: string,
  end: string,
  { allDay = false, source = 'atrium', calendar = 'Personal' }: EventOptions = {},
): Record<string, unknown> {
  const at = (value: string) => (allDay ? value : `${value}:00`);
  return record({
    id: `item:${slug}`,
    type: 'item',
    slug,
    title,
    time: { start: at(start), end: at(end), allDay, source, calendar },
  });
}

export interface StoredCalendar {
  id: string;
  name: string;
  color: string;
  visible?: boolean;
}

// The vault's calendar catalogue, merged into its settings record.
export function calendars(
  list: StoredCalendar[],
  defaultId = list[0]!.id,
): Record<string, unknown> {
  return {
    id: 'settings:main',
    plumeCalendar: {
      version: 1,
      calendars: list.map((entry) => ({ visible: true, source: { kind: 'local' }, ...entry })),
      defaultId,
      templates: [],
    },
  };
}

// The instant of a winter wall-clock time in Ljubljana.
export function winterInstant(now: string): Date {
  return new Date(`${now}:00+01:00`);
}

export function usePlanApp(): {
  open(records: Record<string, unknown>[], how: PlanOpen): Promise<Page>;
} {
  let app: StartupApp | undefined;
  let files: Map<string, Buffer>;
  let context: BrowserContext | undefined;
  beforeAll(async () => {
    [app, files] = await Promise.all([startApp(), buildBackendHarness()]);
  });
  afterAll(async () => {
    await app?.close();
  });
  beforeEach(async () => {
    context = await app!.newContext();
    await serveBackendHarness(context, files);
  });
  afterEach(async () => {
    await context?.close();
  });
  return {
    async open(records, how) {
      const page = await app!.open(context!, async (page) => {
        const clock = how.clock ?? 'fixed';
        if (clock === 'running') await page.clock.install({ time: winterInstant(how.now) });
        else if (clock === 'fixed') await page.clock.setFixedTime(winterInstant(how.now));
        await page.setViewportSize({ width: how.width ?? 1280, height: how.height ?? 800 });
        if (how.quotaBytes !== undefined) await setQuota(page, app!.origin, how.quotaBytes);
      });
      await page.goto(new URL('/backend/blank.html', page.url()).href);
      await loadBackendHarness(page);
      if (how.device) {
        // The first visit made a vault of its own; the harness opens a new one in its place.
        await page.evaluate(
          () =>
            new Promise((deleted, failed) => {
              const deleting = indexedDB.deleteDatabase('plume-calendar-v1');
              deleting.onsuccess = deleted;
              deleting.onerror = () => failed(deleting.error);
            }),
        );
        await page.evaluate((extra) => window.backendHarness.open(extra), records);
      } else {
        await page.evaluate((extra) => window.backendHarness.storeProtected(extra), records);
      }
      await page.goto(new URL(`/index.html${how.hash}`, page.url()).href);
      if (!how.device) {
        await page.getByLabel('Passphrase').fill(HARNESS_PASSPHRASE);
        await page.getByRole('button', { name: 'Unlock your space' }).click();
      }
      await page.locator('[data-plan-grid], [data-plan-view="month"]').first().waitFor();
      return page;
    },
  };
}

// Sets an origin's storage quota through one of the context's pages (Chromium's DevTools
// override; it holds while that DevTools session does, so the session stays with the page).
export async function setQuota(page: Page, origin: string, quotaBytes: number): Promise<void> {
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: quotaBytes });
}
