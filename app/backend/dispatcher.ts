// The dispatcher: the one road of a change. It completes a view's call (fresh ids, actor,
// time), hands it to the backend's queue, publishes the new state, records the transaction on
// the undo stack and shows the operation's toast; a failure shows its message instead and
// changes nothing.
//
//   const result = await dispatch('event.edit', { id, start, end });   // undefined if refused
//   await undo();                                                      // the latest change
//   await undo(toast.undoTx);                                          // from an older toast
import type { Core } from '../core';
import type { Actor, OpError, OpResult, VaultRecord } from '../core/session';
import { appStore } from './app-store.svelte';
import { getBackend } from './backend-holder';
import { currentPath, navigate, pathOf } from './navigate';
import { opError, toOpError } from './op-error';
import { opsModule } from './ops-module';
import { toasts } from '../overlays/toasts/toasts.svelte';
import { undoStack } from './undo-stack';

export interface DispatchOptions {
  // Called with the failure instead of the error toast.
  onError?: (error: OpError) => void;
  // No success toast.
  quiet?: boolean;
  // Follow the result's route.
  nav?: boolean;
  // A system rule's call: actor `rule`, no undo entry, no toast, no navigation.
  rule?: boolean;
  actor?: Actor;
  // Shown when the operation asks for re-authentication.
  reason?: string;
}

export interface Step {
  op: string;
  args?: Record<string, unknown>;
}

export type Args = Record<string, unknown>;

// Random bytes per fresh id token.
const FRESH_ID_RANDOM_BYTES = 10;

// Loads the core ahead of the first write.
export async function readyWrites(): Promise<void> {
  await opsModule.get();
}

function newToken(c: Core): string {
  return c.records.makeId(
    Date.now(),
    crypto.getRandomValues(new Uint8Array(FRESH_ID_RANDOM_BYTES)),
  );
}

// The arguments with a fresh id in every fresh-id argument the caller left out; the operation
// definition says which arguments those are and what each id starts with.
export async function withIds(op: string, ids: readonly string[], args: Args): Promise<Args> {
  if (ids.length === 0) return args;
  const c = await opsModule.get();
  const random = crypto.getRandomValues(new Uint8Array(FRESH_ID_RANDOM_BYTES * ids.length));
  return c.backend.withIds(op, args, Date.now(), random);
}

function deviceName(): string {
  const name = getBackend().prefs().deviceName;
  return typeof name === 'string' && name !== '' ? name : 'mac';
}

export async function dispatch(
  op: string,
  args: Args = {},
  options: DispatchOptions = {},
): Promise<OpResult | undefined> {
  const fail = (error: OpError): undefined => {
    if (options.onError) options.onError(error);
    else toasts.show(error.message, { tone: 'error' });
    return undefined;
  };
  let result: OpResult;
  try {
    const c = await opsModule.get();
    const backend = getBackend();
    const def = c.backend.opDef(op);
    if (!def) return fail(opError('invalid', `Unknown action ${op}`));
    const filled = await withIds(op, def.ids, args);
    if (def.mode === 'online' && !appStore.backendStatus.online) {
      return fail(opError('needs-connection', 'Needs connection'));
    }
    if (def.protected) await backend.stepUp(options.reason ?? def.label);
    const actor: Actor = options.rule
      ? { who: 'rule' }
      : (options.actor ?? { who: 'kalo', device: deviceName() });
    const outcome = await backend.submit({
      opId: newToken(c),
      op,
      args: filled,
      at: c.time.ljubljanaNow(Date.now()),
      actor,
    });
    if (outcome.status === 'rejected') return fail(outcome.error);
    appStore.setState(outcome.state);
    result = outcome.result;
  } catch (error) {
    return fail(toOpError(error));
  }
  if (options.rule) return result;
  if (result.undoable) {
    undoStack.push(result.txId);
    appStore.bumpStack();
  }
  const toast = result.toast;
  if (toast && !options.quiet) {
    const undoTx = result.undoable && toast.undo ? result.txId : undefined;
    toasts.show(toast.text, { name: toast.name, undoTx });
  }
  if (options.nav && result.nav) navigate(result.nav);
  return result;
}

export async function dispatchMany(
  steps: readonly Step[],
  label: string,
  options: DispatchOptions = {},
): Promise<OpResult | undefined> {
  const c = await opsModule.get();
  let online = false;
  const filled: Step[] = [];
  for (const step of steps) {
    const def = c.backend.opDef(step.op);
    if (def?.mode === 'online') online = true;
    filled.push({ op: step.op, args: await withIds(step.op, def?.ids ?? [], step.args ?? {}) });
  }
  return dispatch(online ? 'view.bulkOnline' : 'view.bulk', { steps: filled, label }, options);
}

function showPlain(result: OpResult | undefined): void {
  if (result?.toast) toasts.show(result.toast.text, { name: result.toast.name });
}

export async function undo(txId?: string): Promise<void> {
  const target = txId ?? undoStack.top();
  if (target === undefined) {
    toasts.show('Nothing to undo');
    return;
  }
  if (txId !== undefined) undoStack.takeTo(txId);
  else undoStack.popUndo();
  appStore.bumpStack();

  const c = await opsModule.get();
  const entry = getBackend().journal(target);
  // The records the entry created, as they stand now: their routes before the undo.
  const created = (entry?.changes ?? [])
    .filter((change) => change.kind === 'rec' && change.before === null)
    .map((change) => c.session.record(change.id))
    .filter((record): record is VaultRecord => record !== null);

  const result = await dispatch('undo', { txId: target }, { quiet: true });
  showPlain(result);
  if (entry) followUndo(c, entry, result !== undefined, created);
}

// After an undo, stand where the change can be seen, never on a page that no longer exists.
function followUndo(c: Core, entry: OpResult, applied: boolean, created: VaultRecord[]): void {
  const lookup = (id: string): VaultRecord | null => c.session.record(id);
  const routeOf = (record: VaultRecord): string => c.catalogue.routeOf(record);
  if (applied) {
    for (const change of entry.changes) {
      const before = change.before;
      if (change.kind !== 'rec' || change.after !== null || typeof before !== 'object' || !before)
        continue;
      if (before.type !== 'item' && before.type !== 'folder') continue;
      const now = lookup(change.id);
      if (now) return navigate(routeOf(now));
    }
    const gone = created.filter((record) => lookup(record.id) === null);
    if (gone.length > 0) {
      const here = currentPath();
      const shown = gone.find((record) => pathOf(routeOf(record)) === here);
      if (shown) return navigate(c.catalogue.fallbackPlace(shown));
      const routes = gone.map(routeOf);
      if (entry.nav && !routes.includes(entry.nav)) navigate(entry.nav);
      return;
    }
  }
  if (entry.nav) navigate(entry.nav);
}

export async function redo(): Promise<void> {
  const target = undoStack.popRedo();
  if (target === undefined) {
    toasts.show('Nothing to redo');
    return;
  }
  appStore.bumpStack();
  showPlain(await dispatch('redo', { txId: target }, { quiet: true }));
}
