// The local backend's storage layer, `plume-encrypted`: the decrypted vault document, read as
// copies and written back whole (sealed by `saveVault`). Everything that needs another device
// or a server is refused.
import type { StorageBatch } from '../core/backend';
import type { ActivityEntry, VaultRecord } from '../core/session';
import { UNAVAILABLE_HERE } from './op-error';

export interface StorageLayer {
  readonly name: string;
  readonly kind: 'memory';
  readonly sealed: true;
  load(): Promise<{
    recs: VaultRecord[];
    bodies: [string, string][];
    meta: Record<string, unknown>;
  }>;
  commit(batch: StorageBatch, beforeWrite?: () => void): Promise<void>;
  setMeta(meta: Record<string, unknown>, beforeWrite?: () => void): Promise<void>;
  getMeta(): Promise<Record<string, unknown>>;
  activityFor(id: string, n: number): Promise<ActivityEntry[]>;
  allActivity(): Promise<ActivityEntry[]>;
  clear(): Promise<never>;
  putValue(): Promise<never>;
  getValue(): Promise<undefined>;
  media: {
    put(): Promise<never>;
    drop(): Promise<never>;
    get(): Promise<undefined>;
    list(): Promise<never[]>;
  };
}

// What the layer needs from its backend.
export interface StorageAccess {
  document(): Record<string, unknown>;
  commit(batch: StorageBatch, beforeWrite?: () => void): Promise<void>;
  setMeta(meta: Record<string, unknown>, beforeWrite?: () => void): Promise<void>;
  activityFor(id: string, n: number): ActivityEntry[];
  allActivity(): ActivityEntry[];
}

function unavailable(): Promise<never> {
  return Promise.reject(new Error(UNAVAILABLE_HERE));
}

export function createStorageLayer(access: StorageAccess): StorageLayer {
  return {
    name: 'plume-encrypted',
    kind: 'memory',
    sealed: true,
    async load() {
      const doc = access.document();
      return {
        recs: doc.recs as VaultRecord[],
        bodies: doc.bodies as [string, string][],
        meta: doc.meta as Record<string, unknown>,
      };
    },
    commit: (batch, beforeWrite) => access.commit(batch, beforeWrite),
    setMeta: (meta, beforeWrite) => access.setMeta(meta, beforeWrite),
    async getMeta() {
      return access.document().meta as Record<string, unknown>;
    },
    activityFor: async (id, n) => access.activityFor(id, n),
    allActivity: async () => access.allActivity(),
    clear: unavailable,
    putValue: unavailable,
    getValue: async () => undefined,
    media: {
      put: unavailable,
      drop: unavailable,
      get: async () => undefined,
      list: async () => [],
    },
  };
}
