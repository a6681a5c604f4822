// Record calls of the core: fresh ids, the schema check of one record, the new vault.
//
//   core.records.makeId(Date.now(), crypto.getRandomValues(new Uint8Array(10)))   // '01k…'
import type { CoreCalls } from './core-module';

export type RecordCheck = { ok: true } | { ok: false; issues: string };

export interface RecordsContract {
  'records.makeId': { args: { millis: number; bytes: number[] }; result: string };
  'records.validateRecord': { args: { record: Record<string, unknown> }; result: RecordCheck };
  'records.newVault': { args: Record<string, never>; result: Record<string, unknown>[] };
}

export class RecordCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  // A 26-character, time-ordered token; the caller supplies the clock and ten random bytes.
  makeId(millis: number, bytes: ArrayLike<number>): string {
    return this.#core.call('records.makeId', { millis, bytes: Array.from(bytes) });
  }

  // The record's first three schema issues, or ok.
  validateRecord(record: Record<string, unknown>): RecordCheck {
    return this.#core.call('records.validateRecord', { record });
  }

  // The baseline records of a new vault.
  newVault(): Record<string, unknown>[] {
    return this.#core.call('records.newVault', {});
  }
}
