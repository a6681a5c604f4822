// Serves the backend harness (backend-harness.ts, bundled by Vite with the WebAssembly core)
// beside the vault harness's page: the browser context answers its files itself, so the tests
// reuse the vault server and its loopback origin (real IndexedDB and WebCrypto).
import { svelte } from '@sveltejs/vite-plugin-svelte';
import type { BrowserContext, Page } from 'playwright-core';
import { buildHarnessScript } from './harness-build';

export function buildBackendHarness(): Promise<Map<string, Buffer>> {
  return buildHarnessScript('e2e/browser/support/backend-harness.ts', [svelte()]);
}

// Answers `/backend/<file>` from the built harness in this context, and `/backend/blank.html`
// with an empty page: a page of the app's origin to load the harness into while nothing else
// has the database open.
export async function serveBackendHarness(
  context: BrowserContext,
  files: Map<string, Buffer>,
): Promise<void> {
  await context.route('**/backend/**', (route) => {
    const name = new URL(route.request().url()).pathname.replace(/^\/backend\//, '');
    if (name === 'blank.html') {
      return route.fulfill({
        status: 200,
        contentType: 'text/html',
        body: '<!doctype html><title>harness</title>',
      });
    }
    const file = files.get(name);
    return file
      ? route.fulfill({ status: 200, contentType: 'text/javascript; charset=utf-8', body: file })
      : route.fulfill({ status: 404 });
  });
}

// Loads the harness into a page opened at the vault server.
export async function loadBackendHarness(page: Page): Promise<void> {
  await page.addScriptTag({ url: '/backend/backend-harness.js', type: 'module' });
  await page.waitForFunction(() => 'backendHarness' in window);
}
