// The local encrypted backend: the one backend of this app. The vault lives in a core session
// opened from the decrypted document; every change is prepared by the core, sealed and stored
// through `saveVault`, and only then adopted, so a failed save leaves memory as it was.
//
//   const backend = createLocalBackend({ core, document, saveVault });
//   const { state } = await backend.init();
//   const outcome = await backend.submit(call);   // { status: 'applied', state, result } | rejected
//   await backend.idle();                         // before lock, close and export
//   backend.close();
import type { Core } from '../core';
import type {
  ActivityEntry,
  OpCall,
  OpError,
  OpResult,
  PreparedDocument,
  SessionSummary,
} from '../core/session';
import { BackendStatus, localStatus, PLUME_ENCRYPTED } from './backend-status';
import { opError, toOpError, UNAVAILABLE_HERE, VAULT_LOCKED } from './op-error';
import { SerialQueue } from './serial-queue';
import { registerStorage } from './storage-channel';
import { createStorageLayer } from './storage-layer';
import type { StorageBatch } from '../core/backend';

export const CROSS_DEVICE = 'Cross-device operations are unavailable';
export const STORAGE_FIXED = 'Encrypted storage is fixed';
const APP_KIND = 'calendar';
const ACTIVITY_SHOWN = 10;

// The backend's view of the vault state, which itself lives in the core: a small immutable
// handle whose `rev` moves with every applied change.
export type StateSnapshot = Readonly<SessionSummary>;

export type SubmitOutcome =
  | { status: 'applied'; state: StateSnapshot; result: OpResult }
  | { status: 'rejected'; error: OpError };

export type Prefs = Record<string, unknown>;

export interface LocalBackendOptions {
  core: Core;
  document: Uint8Array;
  saveVault: (document: Uint8Array | PreparedDocument) => Promise<void>;
}

export interface LocalBackend {
  readonly kind: 'local';
  readonly status: BackendStatus;
  journal(txId: string): OpResult | undefined;
  init(): Promise<{ state: StateSnapshot; activity: { count: number } }>;
  submit(call: OpCall, crossDevice?: boolean): Promise<SubmitOutcome>;
  onRemote(listener: (notice: unknown) => void): () => void;
  // Called when a write outside the engine reopened the core's session, which empties the
  // journal that undo and redo read.
  onJournalReset(listener: () => void): () => void;
  loadBody(id: string): Promise<string>;
  activity(id: string): Promise<ActivityEntry[]>;
  stepUp(reason: string): Promise<'local'>;
  exportAll(): Promise<never>;
  snapshot(): Promise<Record<string, unknown>>;
  savePrefs(prefs: Prefs): Promise<void>;
  // The vault's preferences as last saved (a copy).
  prefs(): Prefs;
  idle(): Promise<void>;
  close(): void;
}

function freeze(summary: SessionSummary): StateSnapshot {
  return Object.freeze({ rev: summary.rev, records: summary.records, bodies: summary.bodies });
}

export function createLocalBackend({
  core,
  document,
  saveVault,
}: LocalBackendOptions): LocalBackend {
  const status = localStatus();
  const queue = new SerialQueue();
  const journal = new Map<string, OpResult>();
  let pendingDocument: Uint8Array | undefined = document;
  let prefs: Prefs = {};
  let closed = false;
  const journalResets = new Set<() => void>();

  function ensureOpen(): void {
    if (closed) throw opError('locked', VAULT_LOCKED);
  }

  // Writes a whole document outside the engine (a storage batch): checked, stored, then
  // adopted by reopening the session from it. Reopening starts a new journal, so undo cannot
  // reach changes made before.
  async function writeDocument(bytes: Uint8Array, beforeWrite?: () => void): Promise<void> {
    ensureOpen();
    // Kept read in the core, so reopening the session below does not read it again.
    const checked = core.vault.checkDocument(bytes, APP_KIND, true);
    if ('error' in checked) throw opError('invalid', checked.error);
    beforeWrite?.();
    await saveVault(bytes);
    ensureOpen();
    const opened = core.session.open(bytes);
    if ('error' in opened) throw opError('invalid', opened.error);
    journal.clear();
    for (const listener of [...journalResets]) listener();
  }

  async function rewrite(batch: StorageBatch, beforeWrite?: () => void): Promise<void> {
    ensureOpen();
    const bytes = core.backend.rewrite(core.session.document(), { batch });
    if ('error' in bytes) throw new Error(bytes.error);
    await writeDocument(bytes, beforeWrite);
  }

  // Preferences and meta members: the session prepares the new document and keeps its state
  // and journal, so saving a preference leaves undo as it was.
  async function writeMembers(
    change: { prefs?: Prefs; meta?: Record<string, unknown> },
    beforeWrite?: () => void,
  ): Promise<void> {
    ensureOpen();
    const prepared = core.session.prepareMembers(change);
    if ('error' in prepared) throw prepared.error;
    try {
      beforeWrite?.();
      await saveVault(prepared.document);
    } catch (error) {
      if (!closed) core.session.discard();
      throw error;
    }
    ensureOpen();
    core.session.commit();
  }

  function currentDocument(): Uint8Array {
    ensureOpen();
    return core.session.document();
  }

  // A fresh parse each time, so no caller can change the backend's document behind its back.
  function readDocument(): Record<string, unknown> {
    return JSON.parse(new TextDecoder().decode(currentDocument())) as Record<string, unknown>;
  }

  const storage = createStorageLayer({
    document: readDocument,
    commit: (batch, beforeWrite) => queue.run(() => rewrite(batch, beforeWrite)),
    setMeta: (meta, beforeWrite) => queue.run(() => writeMembers({ meta }, beforeWrite)),
    activityFor: (id, n) => core.backend.activityFor(currentDocument(), id, n),
    allActivity: () => core.backend.allActivity(currentDocument()),
  });

  async function prepareAndSave(call: OpCall, crossDevice: boolean): Promise<SubmitOutcome> {
    if (closed) return { status: 'rejected', error: opError('locked', VAULT_LOCKED) };
    if (crossDevice) return { status: 'rejected', error: opError('forbidden', CROSS_DEVICE) };
    // Sealed where it lies in the core: the serial queue lets nothing else prepare meanwhile.
    const prepared = core.session.prepareInPlace(call);
    if (prepared.outcome.status === 'rejected') return prepared.outcome;
    const { result } = prepared.outcome;
    if (prepared.document) {
      try {
        await saveVault(prepared.document);
      } catch (error) {
        // The session may already be gone when the backend closed during the save.
        if (!closed) core.session.discard();
        return { status: 'rejected', error: toOpError(error) };
      }
      if (closed) return { status: 'rejected', error: opError('locked', VAULT_LOCKED) };
    }
    const summary = core.session.commit();
    journal.set(result.txId, result);
    return { status: 'applied', state: freeze(summary), result };
  }

  return {
    kind: 'local',
    status,
    journal: (txId) => journal.get(txId),

    async init() {
      ensureOpen();
      if (!pendingDocument) throw new Error('backend already started');
      const opened = core.session.open(pendingDocument);
      if ('error' in opened) throw new Error(opened.error);
      // The session holds the document from here on; the caller's copy is not needed.
      pendingDocument = undefined;
      prefs = opened.prefs;
      registerStorage({
        kind: 'local',
        name: PLUME_ENCRYPTED,
        storage: () => storage,
        use: () => {
          throw new Error(STORAGE_FIXED);
        },
        idle: () => queue.idle(),
      });
      return { state: freeze(opened), activity: { count: opened.activity } };
    },

    submit(call, crossDevice = false) {
      return queue.run(async () => {
        try {
          return await prepareAndSave(call, crossDevice);
        } catch (error) {
          return { status: 'rejected', error: toOpError(error) };
        }
      });
    },

    onRemote: () => () => undefined,

    onJournalReset(listener) {
      journalResets.add(listener);
      return () => journalResets.delete(listener);
    },

    async loadBody(id) {
      ensureOpen();
      return core.session.body(id)?.text ?? '';
    },

    async activity(id) {
      return core.backend.activityFor(currentDocument(), id, ACTIVITY_SHOWN);
    },

    stepUp: async () => 'local',

    exportAll: () => Promise.reject(new Error(UNAVAILABLE_HERE)),

    async snapshot() {
      return readDocument();
    },

    savePrefs(next) {
      const copy = structuredClone(next);
      return queue.run(async () => {
        await writeMembers({ prefs: copy });
        prefs = copy;
      });
    },

    prefs: () => structuredClone(prefs),

    idle: () => queue.idle(),

    close() {
      if (closed) return;
      closed = true;
      journal.clear();
      journalResets.clear();
      pendingDocument = undefined;
      prefs = {};
      core.session.close();
      registerStorage(undefined);
    },
  };
}
