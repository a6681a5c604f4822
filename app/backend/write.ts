// The view entry points of the write road. Each runs inside a write task (so a reload waits
// for it) and loads the dispatcher on first use; when that load fails the task is marked
// failed, the module-failure recovery starts, and the call returns undefined.
//
//   const result = await write('event.create', { title: 'Lunch', … }, { nav: true });
//   await undoLast();          // or undoLast(toast.undoTx)
import type { OpResult } from '../core/session';
import { chunkFailed } from './chunk-recovery';
import type { Args, DispatchOptions, Step } from './dispatcher';
import { writeTasks } from './write-tasks';

type Dispatcher = typeof import('./dispatcher');

let loading: Promise<Dispatcher> | undefined;

function loadDispatcher(): Promise<Dispatcher> {
  loading ??= import('./dispatcher').catch((error: unknown) => {
    loading = undefined;
    throw error;
  });
  return loading;
}

function runWrite<T>(
  use: (dispatcher: Dispatcher, markFailed: () => void) => Promise<T>,
): Promise<T | undefined> {
  return writeTasks.run(async (markFailed) => {
    let dispatcher: Dispatcher;
    try {
      dispatcher = await loadDispatcher();
    } catch (error) {
      console.error('the write module could not be loaded', error);
      markFailed();
      chunkFailed();
      return undefined;
    }
    return use(dispatcher, markFailed);
  });
}

export function write(
  op: string,
  args?: Args,
  options?: DispatchOptions,
): Promise<OpResult | undefined> {
  return runWrite((d, markFailed) => refusedFails(d.dispatch(op, args, options), markFailed));
}

// The write entry point as views take it (so tests can hand in their own).
export type Write = typeof write;

export function writeMany(
  steps: readonly Step[],
  label: string,
  options?: DispatchOptions,
): Promise<OpResult | undefined> {
  return runWrite((d, markFailed) =>
    refusedFails(d.dispatchMany(steps, label, options), markFailed),
  );
}

// A refused change counts as a failed write for whoever waits on the writes (the flush).
async function refusedFails(
  result: Promise<OpResult | undefined>,
  markFailed: () => void,
): Promise<OpResult | undefined> {
  const outcome = await result;
  if (outcome === undefined) markFailed();
  return outcome;
}

export async function undoLast(txId?: string): Promise<void> {
  await runWrite((d) => d.undo(txId));
}

export async function redoLast(): Promise<void> {
  await runWrite((d) => d.redo());
}

// Loads the dispatcher and the core ahead of the first write.
export async function readyWrites(): Promise<void> {
  await runWrite((d) => d.readyWrites());
}
