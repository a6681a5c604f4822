// The slot for the loader of the operations module (the core, which holds the engine): set
// once when the page starts, loaded on first use, the same promise for every later caller.
//
//   opsModule.set(loadCore);
//   const core = await opsModule.get();
import type { Core } from '../core';

export class OpsModuleSlot<T> {
  #loader: (() => Promise<T>) | undefined;
  #loading: Promise<T> | undefined;

  set(loader: () => Promise<T>): void {
    this.#loader = loader;
    this.#loading = undefined;
  }

  get(): Promise<T> {
    if (!this.#loader) throw new Error('no op module: main calls setOps()');
    this.#loading ??= this.#loader();
    return this.#loading;
  }
}

// The page's slot; the dispatcher reaches the engine through it.
export const opsModule = new OpsModuleSlot<Core>();
