// The page's write road as one script for the browser tests: the local backend, dispatcher and
// toasts over the real sealing (WebCrypto) and compare-and-swap storage (IndexedDB), reached
// from the tests as `window.backendHarness`. Test-only; the page build never includes it.
import { appStore } from '../../../app/backend/app-store.svelte';
import { setBackend } from '../../../app/backend/backend-holder';
import { createLocalBackend, type LocalBackend } from '../../../app/backend/local-backend';
import ToastHost from '../../../app/backend/ToastHost.svelte';
import { toasts } from '../../../app/backend/toasts.svelte';
import { undoLast, write } from '../../../app/backend/write';
import { loadCore } from '../../../app/core';
import { mount } from 'svelte';
import { envelopeText, parseEnvelope } from '../../../app/vault/envelope';
import { newVaultKey, openEnvelope, sealVault } from '../../../app/vault/envelope-crypto';
import {
  openVaultDb,
  readCurrent,
  readDeviceAccess,
  writeCurrent,
} from '../../../app/vault/vault-database';

const KIND = 'calendar';
let backend: LocalBackend | undefined;

const harness = {
  // Opens the stored vault (or, on first run, a new one holding `extra` records besides the
  // baseline) and starts the backend on it, saving as the start-up layer does.
  async open(extra: Record<string, unknown>[] = []): Promise<number> {
    const core = await loadCore();
    const db = await openVaultDb(KIND);
    let expected = await readCurrent(db);
    let document: Uint8Array<ArrayBuffer>;
    let key: CryptoKey;
    let salt: string;
    if (expected === null) {
      ({ key, salt } = await newVaultKey('correct horse battery staple'));
      core.session.openNew();
      const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
      vault.recs.push(...extra);
      core.session.close();
      document = new TextEncoder().encode(JSON.stringify(vault));
      const text = envelopeText(await sealVault(document, key, salt, KIND));
      await writeCurrent(db, null, text, { deviceAccess: { key, salt } });
      expected = text;
    } else {
      const access = await readDeviceAccess(db);
      if (!access) throw new Error('no device access');
      ({ key, salt } = access);
      document = (await openEnvelope(await parseEnvelope(expected, KIND), key)).document;
    }
    backend = createLocalBackend({
      core,
      document,
      async saveVault(bytes) {
        const text = envelopeText(await sealVault(new Uint8Array(bytes), key, salt, KIND));
        await writeCurrent(db, expected, text);
        expected = text;
      },
    });
    setBackend(backend);
    const { state } = await backend.init();
    appStore.setState(state);
    return state.rev;
  },
  async write(op: string, args: Record<string, unknown>): Promise<string | undefined> {
    return (await write(op, args))?.txId;
  },
  undo: () => undoLast(),
  showToasts(): void {
    mount(ToastHost, { target: document.body });
  },
  rev: () => appStore.state?.rev,
  toasts: () => toasts.list.map((t) => (t.tone === 'error' ? `error: ${t.text}` : t.text)),
  async record(id: string): Promise<Record<string, unknown> | null> {
    return (await loadCore()).session.record(id);
  },
};

export type BackendHarness = typeof harness;

declare global {
  interface Window {
    backendHarness: BackendHarness;
  }
}

window.backendHarness = harness;
