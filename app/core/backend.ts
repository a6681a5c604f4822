// Core calls for the page's storage backend: operation definitions for the dispatcher, and the
// vault document's members outside the engine's state (preferences, meta, the activity log).
//
//   core.backend.opDef('event.create');              // { label: 'Create', ids: ['id'], … }
//   core.backend.activityFor(document, 'event:a', 10);
//
// Documents cross as UTF-8 bytes beside the JSON, as in the session group.
import type { CoreCalls } from './core-module';
import type { ActivityEntry } from './session';

export interface OpDefinition {
  name: string;
  label: string;
  mode: 'offline' | 'online';
  undoable: boolean;
  protected: boolean;
  bulk: boolean;
  roles: string[];
  ids: string[];
}

export interface DocumentInfo {
  prefs: Record<string, unknown>;
  meta: Record<string, unknown>;
  activity: number;
}

// What a commit writes besides the engine's own changes; `values` must stay empty here.
export interface StorageBatch {
  put?: Record<string, unknown>[];
  del?: string[];
  bodies?: [string, string][];
  delBodies?: string[];
  activity?: ActivityEntry[];
  meta?: Record<string, unknown>;
  values?: unknown[];
}

export class BackendCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  opDef(name: string): OpDefinition | null {
    return this.#core.call<OpDefinition | null>('backend.opDef', { name });
  }

  documentInfo(document: Uint8Array): DocumentInfo {
    return this.#core.callWithBytes<DocumentInfo>('backend.documentInfo', {}, document).value;
  }

  // The last `n` lines about a record, newest first.
  activityFor(document: Uint8Array, subject: string, n: number): ActivityEntry[] {
    return this.#core.callWithBytes<ActivityEntry[]>('backend.activityFor', { subject, n }, document)
      .value;
  }

  // Every line, in stored order.
  allActivity(document: Uint8Array): ActivityEntry[] {
    return this.#core.callWithBytes<ActivityEntry[]>('backend.activityFor', {}, document).value;
  }

  // The document with a storage batch applied, or the refusal of a batch that holds storage
  // values. (Preferences and meta go through the session's `prepareMembers`.)
  rewrite(document: Uint8Array, change: { batch: StorageBatch }): Uint8Array | { error: string } {
    const { value, bytes } = this.#core.callWithBytes<{ size: number } | { error: string }>(
      'backend.rewrite',
      change,
      document,
    );
    return 'error' in value ? value : (bytes ?? new Uint8Array());
  }
}
