// The writes in flight. A reload is safe only when none is running, so every dispatch, undo
// and redo runs inside `run`.
//
//   await writeTasks.run(async (markFailed) => { … });
//   writeTasks.reloadSafe;       // true when nothing is registered

export interface WriteTask {
  failed: boolean;
  done: Promise<unknown>;
}

export class WriteTasks {
  readonly #entries = new Set<WriteTask>();

  get reloadSafe(): boolean {
    return this.#entries.size === 0;
  }

  async run<T>(task: (markFailed: () => void) => Promise<T>): Promise<T> {
    const entry: WriteTask = { failed: false, done: Promise.resolve() };
    this.#entries.add(entry);
    const running = (async () => {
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
    })();
    entry.done = running;
    return running;
  }

  // Waits for the writes running now; answers whether every one of them succeeded.
  async waitForRunning(): Promise<boolean> {
    const running = [...this.#entries];
    await Promise.allSettled(running.map((entry) => entry.done));
    return running.every((entry) => !entry.failed);
  }
}

export const writeTasks = new WriteTasks();
