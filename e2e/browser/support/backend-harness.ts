// The page's write road as one script for the browser tests: the local backend, dispatcher and
// toasts over the real sealing (WebCrypto) and compare-and-swap storage (IndexedDB), reached
// from the tests as `window.backendHarness`. Test-only; the page build never includes it.
import { appStore } from '../../../app/backend/app-store.svelte';
import { setBackend } from '../../../app/backend/backend-holder';
import { createLocalBackend, type LocalBackend } from '../../../app/backend/local-backend';
import ToastHost from '../../../app/overlays/toasts/ToastHost.svelte';
import { toasts } from '../../../app/overlays/toasts/toasts.svelte';
import { opsModule } from '../../../app/backend/ops-module';
import { undoLast, write } from '../../../app/backend/write';
import { loadCore } from '../../../app/core';
import { mount } from 'svelte';
import { sealAndWrite } from '../../../app/startup/save-vault';
import { envelopeText, parseEnvelope } from '../../../app/vault/envelope';
import {
  deriveVaultKey,
  newVaultKey,
  openEnvelope,
  sealVault,
} from '../../../app/vault/envelope-crypto';
import {
  openVaultDb,
  readCurrent,
  readDeviceAccess,
  writeCurrent,
} from '../../../app/vault/vault-database';

const KIND = 'calendar';
const PASSPHRASE = 'correct horse battery staple';
let backend: LocalBackend | undefined;

// Where an unlock's time went (ms): reading the envelope, deriving its key, decrypting and
// checking the document, opening the session on it.
interface UnlockSteps {
  parse: number;
  derive: number;
  decryptAndCheck: number;
  openSession: number;
}

// As the page does when it starts.
opsModule.set(loadCore);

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
      ({ key, salt } = await newVaultKey(PASSPHRASE));
      core.session.openNew();
      const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
      // A record with the identity of one the new vault has (its settings) is merged into it.
      for (const record of extra) {
        const known = vault.recs.find((existing: { id: string }) => existing.id === record.id);
        if (known) Object.assign(known, record);
        else vault.recs.push(record);
      }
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
        expected = await sealAndWrite(
          { writeCurrent: (...args) => writeCurrent(db, ...args) },
          expected,
          bytes,
          { key, salt },
        );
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
  // For the benchmark, on an open backend: the times (ms) of unlocking the stored vault with
  // its passphrase up to a ready state, and of its floor, the key derivation alone. The
  // backend's session is replaced by the unlocked one; as after a reload, none is open while
  // the unlock is timed; `steps` says where its time went.
  async timeUnlock(): Promise<{ unlockMs: number; deriveMs: number; steps: UnlockSteps }> {
    const core = await loadCore();
    const stored = await readCurrent(await openVaultDb(KIND));
    if (stored === null) throw new Error('no stored vault');
    const salt = (await parseEnvelope(stored, KIND)).salt;
    let start = performance.now();
    await deriveVaultKey(PASSPHRASE, salt);
    const deriveMs = performance.now() - start;
    core.session.close();
    start = performance.now();
    const envelope = await parseEnvelope(stored, KIND);
    const parsed = performance.now();
    // As the page unlocks: the ciphertext is decoded while the key is derived.
    let derived = 0;
    const key = deriveVaultKey(PASSPHRASE, envelope.salt).then((derivedKey) => {
      derived = performance.now();
      return derivedKey;
    });
    const opened = await openEnvelope(envelope, key);
    const decrypted = performance.now();
    const summary = core.session.open(opened.document);
    if ('error' in summary) throw new Error(summary.error);
    const end = performance.now();
    return {
      unlockMs: end - start,
      deriveMs,
      steps: {
        parse: parsed - start,
        derive: derived - parsed,
        decryptAndCheck: decrypted - derived,
        openSession: end - decrypted,
      },
    };
  },
  // Replaces whatever this origin stores with a protected vault (no device access) holding
  // `extra` records besides the baseline, for the workspace benchmark to unlock in the app.
  async storeProtected(extra: Record<string, unknown>[]): Promise<void> {
    await new Promise<void>((resolve, reject) => {
      const deleting = indexedDB.deleteDatabase(`plume-${KIND}-v1`);
      deleting.onsuccess = () => resolve();
      deleting.onerror = () => reject(deleting.error);
    });
    const core = await loadCore();
    const { key, salt } = await newVaultKey(PASSPHRASE);
    core.session.openNew();
    const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
    core.session.close();
    // A record with the identity of one the new vault has (its settings) is merged into it.
    for (const record of extra) {
      const known = vault.recs.find((existing: { id: string }) => existing.id === record.id);
      if (known) Object.assign(known, record);
      else vault.recs.push(record);
    }
    const document = new TextEncoder().encode(JSON.stringify(vault));
    const db = await openVaultDb(KIND);
    await writeCurrent(db, null, envelopeText(await sealVault(document, key, salt, KIND)));
    db.close();
  },
  // The floor of saving the current document (ms): JSON.stringify of it, AES-GCM over the
  // bytes and one IndexedDB put of the result in a scratch database.
  async timeSaveFloor(): Promise<number> {
    const core = await loadCore();
    const vault: unknown = JSON.parse(new TextDecoder().decode(core.session.document()));
    const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, [
      'encrypt',
    ]);
    const db = await new Promise<IDBDatabase>((resolve, reject) => {
      const open = indexedDB.open('vemo-bench-floor', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('kv');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const start = performance.now();
    const bytes = new TextEncoder().encode(JSON.stringify(vault));
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const sealed = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, bytes);
    await new Promise<void>((resolve, reject) => {
      const tx = db.transaction('kv', 'readwrite');
      tx.objectStore('kv').put(sealed, 'current');
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    });
    const ms = performance.now() - start;
    db.close();
    return ms;
  },
};

export type BackendHarness = typeof harness;

declare global {
  interface Window {
    backendHarness: BackendHarness;
  }
}

window.backendHarness = harness;
