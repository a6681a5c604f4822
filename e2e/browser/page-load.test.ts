// The page as a browser gets it from the host's asset table: it loads under the policy, the
// WebAssembly core answers, and the policy refuses what it must refuse.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, expect, test } from 'vitest';
import { launchChromium } from './support/chromium';
import { startPageServer, type PageServer } from './support/page-server';

let server: PageServer;
let browser: Browser;
let page: Page;
let violations: string[];

beforeAll(async () => {
  server = await startPageServer();
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

beforeEach(async () => {
  page = await browser.newPage();
  violations = [];
  page.on('console', (message) => {
    if (message.type() === 'error') violations.push(message.text());
  });
  await page.goto(`${server.origin}/index.html`);
});

test('the page loads and the WebAssembly core answers under the policy', async () => {
  // First run: the core builds, checks and seals a new vault, and the workspace opens.
  await page.locator('[data-product="calendar"]').waitFor();
  expect(await page.title()).toBe('Vemo Calendar');
  expect(violations).toEqual([]);
});

test('outside the desktop host there is no bridge and no title bar', async () => {
  await page.locator('[data-product="calendar"]').waitFor();
  expect(await page.evaluate(() => 'hostBridge' in window)).toBe(false);
  expect(await page.locator('[data-plume-titlebar]').count()).toBe(0);
});

test('an inline script added to the document does not run', async () => {
  const outcome = await page.evaluate(
    () =>
      new Promise<{ ran: boolean; blocked: string }>((resolve) => {
        document.addEventListener('securitypolicyviolation', (event) =>
          resolve({ ran: 'inlineRan' in window, blocked: event.violatedDirective }),
        );
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.body.append(script);
      }),
  );
  expect(outcome).toEqual({ ran: false, blocked: 'script-src-elem' });
});

test("the policy header and the document's meta element carry the same text", async () => {
  const response = await page.request.get(`${server.origin}/index.html`);
  const header = response.headers()['content-security-policy'];
  const meta = await page
    .locator('meta[http-equiv="Content-Security-Policy"]')
    .getAttribute('content');
  expect(header).toBe(meta);
  expect(header).toContain("script-src 'self' 'wasm-unsafe-eval'");
  expect(header).not.toMatch(/'unsafe-(eval|inline)'/);
});

test('the fonts and brand images are served from the page origin', async () => {
  for (const path of ['/fonts/inter-latin.woff2', '/brand/icon-32.png', '/fonts/OFL-Inter.txt']) {
    const response = await page.request.get(`${server.origin}${path}`);
    expect(response.status(), path).toBe(200);
  }
  expect((await page.request.get(`${server.origin}/no/such/file.js`)).status()).toBe(404);
});
