// The page's vault modules as one script for the browser tests: they run in Chromium with real
// IndexedDB and WebCrypto, reached from the tests as `window.vault`. Test-only; the page build
// never includes it.
import { loadCore } from '../../../app/core';
import * as envelope from '../../../app/vault/envelope';
import * as envelopeCrypto from '../../../app/vault/envelope-crypto';
import * as database from '../../../app/vault/vault-database';
import { VaultError } from '../../../app/vault/vault-error';
import { decodeBase64, decodedBase64Size, encodeBase64 } from '../../../app/vault/base64';

const harness = {
  ...envelope,
  ...envelopeCrypto,
  ...database,
  VaultError,
  loadCore,
  decodeBase64,
  decodedBase64Size,
  encodeBase64,
  // The failure's message, or 'ok'.
  async outcome(run: () => Promise<unknown>): Promise<string> {
    try {
      await run();
      return 'ok';
    } catch (error) {
      return error instanceof VaultError ? error.message : `${String(error)} (not a VaultError)`;
    }
  },
};

export type VaultHarness = typeof harness;

declare global {
  interface Window {
    vault: VaultHarness;
  }
}

window.vault = harness;
