// Serves the vault harness (vault-harness.ts, bundled by Vite with the WebAssembly core) on
// loopback for one test file. Loopback is a secure origin, so IndexedDB and WebCrypto behave
// as in the page; the host's policy is left out, since it forbids the test's own scripts.
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { buildHarnessScript } from './harness-build';

export interface VaultServer {
  origin: string;
  stop(): Promise<void>;
}

const page =
  '<!doctype html><meta charset="utf-8"><title>vault</title>' +
  '<script type="module" src="/vault-harness.js"></script>';

export async function startVaultServer(): Promise<VaultServer> {
  const files = await buildHarnessScript('e2e/browser/support/vault-harness.ts');
  // Only the built files are served, by exact path.
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
    const file = files.get(path.slice(1));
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
