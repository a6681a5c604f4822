// Serves the vault harness (vault-harness.ts, bundled by Vite with the WebAssembly core) on
// loopback for one test file. Loopback is a secure origin, so IndexedDB and WebCrypto behave
// as in the page; the host's policy is left out, since it forbids the test's own scripts.
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { coreLoaderWithoutFetch } from '../../../tools/vite/page-plugins.ts';
import { coreAliases } from '../../../vite.config.ts';

export interface VaultServer {
  origin: string;
  stop(): Promise<void>;
}

const repo = fileURLToPath(new URL('../../../', import.meta.url));
const page =
  '<!doctype html><meta charset="utf-8"><title>vault</title>' +
  '<script type="module" src="/vault-harness.js"></script>';

async function buildHarness(outDir: string): Promise<Map<string, Buffer>> {
  await build({
    configFile: false,
    root: repo,
    logLevel: 'warn',
    resolve: { alias: coreAliases },
    plugins: [coreLoaderWithoutFetch()],
    build: {
      outDir,
      emptyOutDir: true,
      target: 'es2022',
      minify: false,
      reportCompressedSize: false,
      lib: {
        entry: join(repo, 'e2e/browser/support/vault-harness.ts'),
        formats: ['es'],
        fileName: () => 'vault-harness.js',
      },
    },
  });
  const files = new Map<string, Buffer>();
  for (const name of readdirSync(outDir, { recursive: true, encoding: 'utf8' })) {
    if (name.endsWith('.js') || name.endsWith('.mjs')) {
      files.set(`/${name}`, readFileSync(join(outDir, name)));
    }
  }
  return files;
}

export async function startVaultServer(): Promise<VaultServer> {
  const outDir = mkdtempSync(join(tmpdir(), 'vemo-vault-harness-'));
  let files: Map<string, Buffer>;
  try {
    files = await buildHarness(outDir);
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
  // Only the built files are served, by exact path.
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
    const file = files.get(path);
    if (path === '/') {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }).end(page);
    } else if (file) {
      response.writeHead(200, { 'content-type': 'text/javascript; charset=utf-8' }).end(file);
    } else {
      response.writeHead(404).end();
    }
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    stop: () => new Promise<void>((resolve) => server.close(() => resolve())),
  };
}
