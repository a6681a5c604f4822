// The writes in flight. A reload is safe only when none is running, so every dispatch, undo
// and redo runs inside `run`.
//
//   await writeTasks.run(async (markFailed) => { … });
//   writeTasks.reloadSafe;       // true when nothing is registered

export interface WriteTask {
  failed: boolean;
}

export class WriteTasks {
  readonly #entries = new Set<WriteTask>();

  get reloadSafe(): boolean {
    return this.#entries.size === 0;
  }

  async run<T>(task: (markFailed: () => void) => Promise<T>): Promise<T> {
    const entry: WriteTask = { failed: false };
    this.#entries.add(entry);
    try {
      return await task(() => {
        entry.failed = true;
      });
    } catch (error) {
      entry.failed = true;
      throw error;
    } finally {
      this.#entries.delete(entry);
    }
  }
}

export const writeTasks = new WriteTasks();
