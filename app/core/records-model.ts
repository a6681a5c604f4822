// Record-model calls of the core: the schema check, the vault document check, the new vault.
import type { CoreCalls } from './core-module';

export type RecordCheck = { ok: true } | { ok: false; issues: string };
export type DocumentCheck = { ok: true } | { ok: false; message: string };

export class RecordModelCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  // The record's first three schema issues, or ok.
  validateRecord(record: Record<string, unknown>): RecordCheck {
    return this.#core.call<RecordCheck>('validateRecord', { record });
  }

  // The exact message of the first failing step of the document check, or ok.
  checkVaultDocument(document: string): DocumentCheck {
    return this.#core.call<DocumentCheck>('checkVaultDocument', { document });
  }

  // The baseline records of a new vault.
  newVault(): Record<string, unknown>[] {
    return this.#core.call<Record<string, unknown>[]>('newVault', {});
  }
}
