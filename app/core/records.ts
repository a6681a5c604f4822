// Record-level calls of the core: ids.
import type { CoreCalls } from './core-module';

export class RecordCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  // A 26-character, time-ordered token; the caller supplies the clock and ten random bytes.
  makeId(millis: number, bytes: ArrayLike<number>): string {
    return this.#core.call<string>('makeId', { millis, bytes: Array.from(bytes) });
  }
}
