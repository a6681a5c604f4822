// Core calls for the page's storage backend: operation definitions for the dispatcher, and the
// vault document's members outside the engine's state (preferences, meta, the activity log).
//
//   core.backend.opDef('event.create');              // { label: 'Create', ids: ['id'], … }
//   core.backend.withIds('event.create', { title }, Date.now(), random)   // { id: 'event:01k…', title }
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

// Documents go in as bytes beside the arguments; `document` as an argument is the same input as
// JSON text (the shared fixtures use it).
export interface BackendContract {
  'backend.opDef': { args: { name: string }; result: OpDefinition | null };
  'backend.withIds': {
    args: { op: string; args: Record<string, unknown>; millis: number; bytes: number[] };
    result: { args: Record<string, unknown> };
  };
  'backend.documentInfo': { args: { document?: string }; result: DocumentInfo };
  'backend.activityFor': { args: { document?: string; subject?: string; n?: number }; result: ActivityEntry[] };
  'backend.rewrite': {
    args: { document?: string; batch: StorageBatch; asText?: boolean };
    result: { size: number } | { error: string } | string;
  };
}

export class BackendCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  opDef(name: string): OpDefinition | null {
    return this.#core.call('backend.opDef', { name });
  }

  // The call's arguments with a fresh id (the operation's prefix and a new token) in every
  // fresh-id argument the caller left out. `random` holds ten bytes per fresh-id argument.
  withIds(
    op: string,
    args: Record<string, unknown>,
    millis: number,
    random: ArrayLike<number>,
  ): Record<string, unknown> {
    const bytes = Array.from(random);
    return this.#core.call('backend.withIds', { op, args, millis, bytes }).args;
  }

  documentInfo(document: Uint8Array): DocumentInfo {
    return this.#core.callWithBytes('backend.documentInfo', {}, document).value;
  }

  // The last `n` lines about a record, newest first.
  activityFor(document: Uint8Array, subject: string, n: number): ActivityEntry[] {
    return this.#core.callWithBytes('backend.activityFor', { subject, n }, document).value;
  }

  // Every line, in stored order.
  allActivity(document: Uint8Array): ActivityEntry[] {
    return this.#core.callWithBytes('backend.activityFor', {}, document).value;
  }

  // The document with a storage batch applied, or the refusal of a batch that holds storage
  // values. (Preferences and meta go through the session's `prepareMembers`.)
  rewrite(document: Uint8Array, change: { batch: StorageBatch }): Uint8Array | { error: string } {
    const { value, bytes } = this.#core.callWithBytes('backend.rewrite', change, document);
    if (typeof value === 'string') throw new Error('backend.rewrite answered text without asText');
    return 'error' in value ? value : (bytes ?? new Uint8Array());
  }
}
