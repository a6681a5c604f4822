// The vault session in the core: the open vault's state, its journal and two-phase writes.
//
//   const opened = core.session.open(documentBytes);       // or core.session.openNew()
//   const { outcome, document } = core.session.prepare(call);
//   if (document) { await saveVault(document); core.session.commit(); }   // seal and store first
//   else if (outcome.status === 'applied') core.session.commit();          // nothing to write
//   // a failed save: core.session.discard() — memory stays as it was
//
// `prepareInPlace` leaves the prepared document where it lies in the core (until commit or
// discard) and `documentView` hands the bytes over as a view of the core's memory, valid only
// until the next call into the core: both spare copying 5 MiB out for sealing.
//
// Documents cross into and out of the core as UTF-8 bytes beside the JSON, never escaped
// into a JSON string.
import type { CoreCalls } from './core-module';
import type { DocumentVersion } from './vault';

// A prepared document left in the core: `bytes()` is a fresh view of it each time (take it
// right before use: a later call may grow the memory and empty older views), `check` is the
// document check's answer for it (the session prepares only documents that pass, so it is
// known without reading them again). Both hold until the session commits, discards or
// prepares again.
export interface PreparedDocument {
  bytes(): Uint8Array;
  check(kind: string): DocumentVersion;
}

export type VaultRecord = Record<string, unknown> & { id: string; type: string; slug: string };

export interface Actor {
  who: string;
  device?: string;
}

export interface OpCall {
  opId: string;
  op: string;
  args?: Record<string, unknown>;
  at: string;
  actor: Actor;
}

export interface OpError {
  name: 'OpError';
  code: 'invalid' | 'forbidden' | 'not-found' | 'locked' | 'duplicate-title' | 'needs-connection';
  message: string;
  field?: string;
  hint?: string;
}

export interface PatchEntry {
  kind: 'rec' | 'body';
  id: string;
  before: VaultRecord | string | null;
  after: VaultRecord | string | null;
}

export interface ActivityEntry {
  verb: string;
  subject: string;
  text: string;
  tx: string;
  at: string;
  actor: string;
}

export interface OpResult {
  txId: string;
  op: string;
  actor: Actor;
  at: string;
  changes: PatchEntry[];
  undoable: boolean;
  activity: ActivityEntry[];
  toast?: { text: string; undo: boolean; name?: string };
  nav?: string;
  regenerate?: string[];
}

export type SubmitOutcome = { status: 'applied'; result: OpResult } | { status: 'rejected'; error: OpError };

export interface SessionSummary {
  rev: number;
  records: number;
  bodies: number;
}

// An opened session's summary, with what the page reads of the document's own members.
export interface OpenedSession extends SessionSummary {
  prefs: Record<string, unknown>;
  // The number of activity lines.
  activity: number;
}

type Prepared = { outcome: SubmitOutcome; writes: boolean; document?: { at: number; size: number } };

// Documents go in and out as bytes beside the arguments; `document` as an argument is the same
// input as JSON text (the shared fixtures use it).
export interface SessionContract {
  'session.open': { args: { document?: string }; result: OpenedSession | { error: string } };
  'session.openNew': { args: Record<string, never>; result: SessionSummary };
  'session.prepare': { args: { call: OpCall; crossDevice?: boolean; inPlace?: boolean }; result: Prepared };
  'session.prepareMembers': {
    args: { prefs?: Record<string, unknown>; meta?: Record<string, unknown> };
    result: { writes: true } | { error: OpError };
  };
  'session.checkPending': { args: { kind: string }; result: DocumentVersion };
  'session.commit': { args: Record<string, never>; result: SessionSummary & { committed: boolean } };
  'session.discard': { args: Record<string, never>; result: null };
  'session.document': { args: { asJson?: boolean }; result: { size: number } | Record<string, unknown> };
  'session.close': { args: Record<string, never>; result: null };
  'session.summary': { args: Record<string, never>; result: SessionSummary };
  'session.records': { args: { type?: string }; result: VaultRecord[] };
  'session.record': { args: { id: string; resolve?: boolean }; result: VaultRecord | null };
  'session.body': { args: { id: string }; result: { text: string; etag: string } | null };
}

// Pure functions over state values: a body's etag, the JSON equality of the engine.
export interface StateContract {
  'state.etag': { args: { text: string }; result: string };
  'state.deepEqual': { args: { a?: unknown; b?: unknown }; result: boolean };
}

export class SessionCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  // Opens a stored version-2 document; the check's message when it fails. A document the last
  // keeping `vault.checkDocument` passed is not read again.
  open(document: Uint8Array): OpenedSession | { error: string } {
    return this.#core.callWithBytes('session.open', {}, document).value;
  }

  // A new vault with the baseline records.
  openNew(): SessionSummary {
    return this.#core.call('session.openNew', {});
  }

  // Runs a call; `document` holds the new bytes to seal and store when the call changed something.
  prepare(call: OpCall, crossDevice = false): { outcome: SubmitOutcome; document?: Uint8Array } {
    const { value, bytes } = this.#core.callWithBytes(
      'session.prepare',
      { call, crossDevice },
    );
    return value.writes ? { outcome: value.outcome, document: bytes } : { outcome: value.outcome };
  }

  // The same as `prepare`, without copying the document out of the core: `document` reads
  // and checks the prepared bytes where they lie, until `commit`, `discard` or the next
  // prepare.
  prepareInPlace(call: OpCall, crossDevice = false): { outcome: SubmitOutcome; document?: PreparedDocument } {
    const value = this.#core.call('session.prepare', { call, crossDevice, inPlace: true });
    if (!value.writes || !value.document) return { outcome: value.outcome };
    const { at, size } = value.document;
    return {
      outcome: value.outcome,
      document: {
        bytes: () => this.#core.memoryView(at, size),
        check: (kind) => this.#core.call('session.checkPending', { kind }),
      },
    };
  }

  // Adopts the prepared call (after its document was stored).
  commit(): SessionSummary & { committed: boolean } {
    return this.#core.call('session.commit', {});
  }

  // Drops the prepared call (its document could not be stored).
  discard(): void {
    this.#core.call('session.discard', {});
  }

  // A preference or meta save outside the engine: `prefs` replaced, `meta` merged. It waits for
  // `commit` (after the bytes were stored) or `discard` like a call, and keeps the state and the
  // journal, so undo still reaches earlier changes.
  prepareMembers(change: {
    prefs?: Record<string, unknown>;
    meta?: Record<string, unknown>;
  }): { document: Uint8Array } | { error: OpError } {
    const { value, bytes } = this.#core.callWithBytes(
      'session.prepareMembers',
      change,
    );
    return 'error' in value ? value : { document: bytes ?? new Uint8Array() };
  }

  // The current document's bytes.
  document(): Uint8Array {
    return this.#core.callWithBytes('session.document', {}).bytes ?? new Uint8Array();
  }

  // The current document as a view of the core's memory, valid only until the next call into
  // the core (see `prepareView`).
  documentView(): Uint8Array {
    return this.#core.callWithBytesView('session.document', {}).bytes ?? new Uint8Array();
  }

  // Locks: the journal, the state and the document are dropped.
  close(): void {
    this.#core.call('session.close', {});
  }

  summary(): SessionSummary {
    return this.#core.call('session.summary', {});
  }

  // All records in insertion order, or those of one stored type.
  records(type?: string): VaultRecord[] {
    return this.#core.call('session.records', type === undefined ? {} : { type });
  }

  // The record with this id (or, with `resolve`, the record that lists it as an alias).
  record(id: string, resolve = false): VaultRecord | null {
    return this.#core.call('session.record', { id, resolve });
  }

  body(id: string): { text: string; etag: string } | null {
    return this.#core.call('session.body', { id });
  }
}
