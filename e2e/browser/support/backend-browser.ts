// Serves the backend harness (backend-harness.ts, bundled by Vite with the WebAssembly core)
// beside the vault harness's page: the browser context answers its files itself, so the tests
// reuse the vault server and its loopback origin (real IndexedDB and WebCrypto).
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { svelte } from '@sveltejs/vite-plugin-svelte';
import type { BrowserContext, Page } from 'playwright-core';
import { build } from 'vite';
import { coreLoaderWithoutFetch } from '../../../tools/vite/page-plugins.ts';
import { coreAliases } from '../../../vite.config.ts';

const repo = fileURLToPath(new URL('../../../', import.meta.url));

export async function buildBackendHarness(): Promise<Map<string, Buffer>> {
  const outDir = mkdtempSync(join(tmpdir(), 'vemo-backend-harness-'));
  try {
    await build({
      configFile: false,
      root: repo,
      logLevel: 'warn',
      resolve: { alias: coreAliases },
      plugins: [svelte(), coreLoaderWithoutFetch()],
      build: {
        outDir,
        emptyOutDir: true,
        target: 'es2022',
        minify: false,
        reportCompressedSize: false,
        lib: {
          entry: join(repo, 'e2e/browser/support/backend-harness.ts'),
          formats: ['es'],
          fileName: () => 'backend-harness.js',
        },
      },
    });
    const files = new Map<string, Buffer>();
    for (const name of readdirSync(outDir, { recursive: true, encoding: 'utf8' })) {
      if (name.endsWith('.js') || name.endsWith('.mjs'))
        files.set(name, readFileSync(join(outDir, name)));
    }
    return files;
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

// Answers `/backend/<file>` from the built harness in this context.
export async function serveBackendHarness(
  context: BrowserContext,
  files: Map<string, Buffer>,
): Promise<void> {
  await context.route('**/backend/**', (route) => {
    const name = new URL(route.request().url()).pathname.replace(/^\/backend\//, '');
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
