// The app page with the overlay harness in place of the product's script: the page server
// still serves everything else (fonts, the document's own files), the context answers the
// harness's files and the document that loads them.
import { svelte } from '@sveltejs/vite-plugin-svelte';
import type { BrowserContext } from 'playwright-core';
import { buildHarnessScript } from './harness-build';

export function buildOverlayHarness(): Promise<Map<string, Buffer>> {
  return buildHarnessScript('e2e/browser/support/overlay-harness/overlay-harness.ts', [svelte()]);
}

export async function serveOverlayHarness(
  context: BrowserContext,
  files: Map<string, Buffer>,
): Promise<void> {
  const styles = [...files.keys()].filter((name) => name.endsWith('.css'));
  const document = `<!doctype html><html lang="en" data-theme="light"><head><meta charset="utf-8">
${styles.map((name) => `<link rel="stylesheet" href="/harness/${name}">`).join('\n')}
<script type="module" src="/harness/overlay-harness.js"></script></head>
<body id="app"></body></html>`;
  await context.route('**/index.html', (route) =>
    route.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: document }),
  );
  await context.route('**/harness/**', (route) => {
    const name = new URL(route.request().url()).pathname.replace(/^\/harness\//, '');
    const file = files.get(name);
    const type = name.endsWith('.css') ? 'text/css' : 'text/javascript; charset=utf-8';
    return file
      ? route.fulfill({ status: 200, contentType: type, body: file })
      : route.fulfill({ status: 404 });
  });
}
