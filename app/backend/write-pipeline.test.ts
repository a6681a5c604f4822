// The write road with the real core: dispatcher, local backend and undo stack, with a fake
// `saveVault` that records what it was asked to store (or fails like a conflicting window).
import { setNavigator, pathOf } from './navigate';
import { opsModule } from './ops-module';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { loadCore, type Core } from '../core';
import { appStore } from './app-store.svelte';
import { setBackend } from './backend-holder';
import { dispatch, dispatchMany, redo, undo } from './dispatcher';
import { createLocalBackend, type LocalBackend } from './local-backend';
import { toasts } from '../overlays/toasts/toasts.svelte';
import { currentStorage } from './storage-channel';
import { undoStack } from './undo-stack';

const CONFLICT = 'Another window changed this vault. Lock and unlock to reload it.';

function todo(id: string, title: string) {
  return {
    id,
    type: 'item',
    slug: id.slice(5),
    title,
    aliases: [],
    archived: null,
    created: '2026-03-01T09:00:00',
    updated: '2026-03-01T09:00:00',
    createdBy: 'kalo@mac',
    updatedBy: 'kalo@mac',
    task: { status: 'todo', done: null },
  };
}

let core: Core;
let saved: Record<string, unknown>[];
let failNext: Error | undefined;
let backend: LocalBackend;

async function vaultBytes(prefs: Record<string, unknown> = {}): Promise<Uint8Array> {
  core = await loadCore();
  core.session.openNew();
  const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
  vault.recs.push(todo('todo:a', 'Water plants'), todo('todo:b', 'Buy bread'), {
    ...todo('todo:r', 'Stretch'),
    task: { status: 'todo', done: null, repeat: 'weekly' },
  });
  vault.prefs = prefs;
  core.session.close();
  return new TextEncoder().encode(JSON.stringify(vault));
}

async function start(prefs: Record<string, unknown> = {}): Promise<void> {
  const document = await vaultBytes(prefs);
  backend = createLocalBackend({
    core,
    document,
    async saveVault(document) {
      await new Promise((resolve) => setTimeout(resolve, 1));
      // A document prepared in place stays readable until the backend commits after this.
      const bytes = document instanceof Uint8Array ? document : document.bytes();
      if (failNext) {
        const error = failNext;
        failNext = undefined;
        throw error;
      }
      saved.push(JSON.parse(new TextDecoder().decode(bytes)));
    },
  });
  setBackend(backend);
  appStore.setState((await backend.init()).state);
}

function status(id: string): unknown {
  return (core.session.record(id)?.task as { status: string }).status;
}

function toastTexts(): string[] {
  return toasts.list.map((t) => (t.tone === 'error' ? `error: ${t.text}` : t.text));
}

// The workspace's navigator, reduced to the address it stands on.
const address = {
  hash: '#/todos',
  go(location: string) {
    this.hash = location;
  },
  get path() {
    return pathOf(this.hash);
  },
};

beforeEach(async () => {
  opsModule.set(loadCore);
  address.hash = '#/todos';
  setNavigator(address);
  saved = [];
  failNext = undefined;
  undoStack.clear();
  toasts.clear();
  await start();
});

afterEach(() => {
  backend.close();
  setBackend(undefined);
  setNavigator(undefined);
  vi.unstubAllGlobals();
});

describe('dispatch', () => {
  test('two quick dispatches apply in order, the second on the first one’s state', async () => {
    const first = dispatch('todo.toggle', { id: 'todo:a' });
    const second = dispatch('todo.toggle', { id: 'todo:a' });
    const [a, b] = await Promise.all([first, second]);
    expect(a?.changes[0]?.after).toMatchObject({ task: { status: 'done' } });
    expect(b?.changes[0]?.after).toMatchObject({ task: { status: 'todo' } });
    expect(saved.map((d) => (d.meta as { rev: number }).rev)).toEqual([1, 2]);
    expect(saved.map((d) => (d.meta as { writes: number }).writes)).toEqual([1, 2]);
    expect(appStore.state?.rev).toBe(2);
    expect(undoStack.undoList).toEqual([a?.txId, b?.txId]);
    // The call is completed with the owner, the device default and a fresh next id.
    expect(a?.actor).toEqual({ who: 'kalo', device: 'mac' });
    expect(saved[1]?.activity).toHaveLength(2);
  });

  test('a change that changes nothing is applied without a write and is not pushed', async () => {
    const version = appStore.version;
    const same = await dispatch('reminder.accept', { id: 'todo:a' });
    expect(same).toMatchObject({ changes: [], undoable: false });
    expect(saved).toEqual([]);
    expect(appStore.version).toBe(version);
    expect(undoStack.undoList).toEqual([]);
    expect(await dispatchMany([], 'Nothing')).toBeUndefined();
    expect(toastTexts()).toEqual(['error: Nothing selected']);
  });

  test('a failed save leaves the state as it was, shows the save’s message, and the next change works', async () => {
    failNext = new Error(CONFLICT);
    const version = appStore.version;
    expect(await dispatch('todo.toggle', { id: 'todo:a' })).toBeUndefined();
    expect(toastTexts()).toEqual([`error: ${CONFLICT}`]);
    expect(status('todo:a')).toBe('todo');
    expect(appStore.version).toBe(version);
    expect(undoStack.undoList).toEqual([]);

    expect(await dispatch('todo.toggle', { id: 'todo:a' })).toBeDefined();
    expect(status('todo:a')).toBe('done');
    expect((saved[0]?.meta as { rev: number }).rev).toBe(1);
  });

  test('a save failure without a message reads "Could not save"; onError takes the failure instead of a toast', async () => {
    failNext = new Error('');
    const errors: string[] = [];
    await dispatch(
      'todo.toggle',
      { id: 'todo:a' },
      { onError: (e) => errors.push(`${e.code}: ${e.message}`) },
    );
    await dispatch('no.such', {}, { onError: (e) => errors.push(`${e.code}: ${e.message}`) });
    expect(errors).toEqual(['invalid: Could not save', 'invalid: Unknown action no.such']);
    expect(toasts.list).toEqual([]);
  });

  test('the device name preference goes into the actor; rule calls leave no undo entry', async () => {
    backend.close();
    await start({ deviceName: 'desk' });
    const mine = await dispatch('todo.toggle', { id: 'todo:a' });
    expect(mine?.actor).toEqual({ who: 'kalo', device: 'desk' });
    const rule = await dispatch('todo.toggle', { id: 'todo:b' }, { rule: true });
    expect(rule?.actor).toEqual({ who: 'rule' });
    expect(undoStack.undoList).toEqual([mine?.txId]);
  });
});

describe('undo and redo', () => {
  test('with empty lists they only say so', async () => {
    await undo();
    await redo();
    expect(toastTexts()).toEqual(['Nothing to undo', 'Nothing to redo']);
  });

  test('undo from an older toast moves it and every later change to redo, but undoes only it', async () => {
    const a = await dispatch('todo.toggle', { id: 'todo:a' });
    const b = await dispatch('todo.toggle', { id: 'todo:b' });
    expect(undoStack.isTop(a!.txId)).toBe(false);
    await undo(a!.txId);
    expect(status('todo:a')).toBe('todo');
    expect(status('todo:b')).toBe('done');
    expect(undoStack.undoList).toEqual([]);
    expect(undoStack.redoList).toEqual([a!.txId, b!.txId]);
    expect(toastTexts().at(-1)).toBe('Undone: Done · Water plants');

    // Redo takes the newest of the redo list first.
    await redo();
    expect(undoStack.undoList).toEqual([b!.txId]);
    expect(toastTexts().at(-1)).toBe('Redone: Done · Buy bread');
  });

  test('undoing the creation whose page is open goes to its fallback place', async () => {
    // Completing a repeating todo creates its next occurrence.
    const done = await dispatch('todo.toggle', { id: 'todo:r' });
    const next = done!.changes.find((c) => c.before === null)!.id;
    address.hash = `#/todos/${next.slice(5)}`;
    await undo();
    expect(core.session.record(next)).toBeNull();
    expect(address.hash).toBe('#/todos');

    // Elsewhere, the undo leaves the address alone.
    await dispatch('todo.toggle', { id: 'todo:r' });
    address.hash = '#/calendar/week/2026-03-09';
    await undo();
    expect(address.hash).toBe('#/calendar/week/2026-03-09');
  });

  test('undo and redo of the latest change, then a new change empties redo', async () => {
    const a = await dispatch('todo.toggle', { id: 'todo:a' });
    await undo();
    expect(status('todo:a')).toBe('todo');
    await redo();
    expect(status('todo:a')).toBe('done');
    await undo();
    await dispatch('todo.toggle', { id: 'todo:b' });
    expect(undoStack.redoList).toEqual([]);
    expect(undoStack.undoList).not.toContain(a!.txId);
  });
});

describe('local backend', () => {
  test('a closed backend refuses with "Vault is locked"; a cross-device call is refused', async () => {
    const call = {
      opId: 'x1',
      op: 'todo.toggle',
      args: { id: 'todo:a' },
      at: '2026-03-14T09:00:00',
      actor: { who: 'kalo' },
    };
    expect(await backend.submit(call, true)).toEqual({
      status: 'rejected',
      error: {
        name: 'OpError',
        code: 'forbidden',
        message: 'Cross-device operations are unavailable',
      },
    });
    backend.close();
    expect(await backend.submit(call)).toEqual({
      status: 'rejected',
      error: { name: 'OpError', code: 'locked', message: 'Vault is locked' },
    });
    await expect(backend.savePrefs({ theme: 'dark' })).rejects.toMatchObject({
      message: 'Vault is locked',
    });
    expect(saved).toEqual([]);
    // A new backend on the same page starts with an empty journal.
    await start();
    await dispatch('undo', { txId: 'x1' });
    expect(toastTexts()).toEqual(['error: Undo is no longer available']);
  });

  test('submits and preference saves run in arrival order; later writes keep the saved preferences', async () => {
    const call = (opId: string, id: string) => ({
      opId,
      op: 'todo.toggle',
      args: { id },
      at: '2026-03-14T09:00:00',
      actor: { who: 'kalo' },
    });
    const first = backend.submit(call('t1', 'todo:a'));
    const prefs = backend.savePrefs({ theme: 'dark', deviceName: 'desk' });
    const failing = backend.submit(call('t2', 'todo:none'));
    const last = backend.submit(call('t3', 'todo:b'));
    await backend.idle();
    expect((await first).status).toBe('applied');
    await prefs;
    expect((await failing).status).toBe('rejected');
    expect((await last).status).toBe('applied');
    expect(saved.map((d) => [d.prefs, (d.meta as { rev: number }).rev])).toEqual([
      [{}, 1],
      [{ theme: 'dark', deviceName: 'desk' }, 1],
      [{ theme: 'dark', deviceName: 'desk' }, 2],
    ]);
    expect(backend.prefs()).toEqual({ theme: 'dark', deviceName: 'desk' });
    // The preference save kept the session's journal: the change before it can still be undone.
    expect((await dispatch('undo', { txId: 't1' }))?.op).toBe('undo');
    expect((await dispatch('todo.toggle', { id: 'todo:a' }))?.actor).toEqual({
      who: 'kalo',
      device: 'desk',
    });
  });

  test('bodies, activity, snapshot and the storage refusals', async () => {
    const done = await dispatch('todo.toggle', { id: 'todo:a' });
    expect(await backend.loadBody('todo:a')).toBe('');
    expect(await backend.activity('todo:a')).toEqual(done?.activity);
    const snapshot = await backend.snapshot();
    (snapshot.recs as unknown[]).length = 0;
    expect((await backend.snapshot()).recs).toHaveLength(19);
    await expect(backend.exportAll()).rejects.toThrow(
      'This action is unavailable in this local app',
    );
    expect(await backend.stepUp('Delete')).toBe('local');
  });

  test('the registered storage: meta saves merge and are stored; values, clearing and switching are refused', async () => {
    const channel = currentStorage()!;
    expect(channel.name).toBe('plume-encrypted');
    expect(() => channel.use()).toThrow('Encrypted storage is fixed');
    const storage = channel.storage();
    const done = await dispatch('todo.toggle', { id: 'todo:a' });
    let called = 0;
    await storage.setMeta({ lastBackup: '2026-03-14' }, () => called++);
    expect(called).toBe(1);
    expect(saved.at(-1)?.meta).toEqual({
      schemaVersion: 4,
      rev: 1,
      writes: 1,
      lastBackup: '2026-03-14',
    });
    expect(await storage.getMeta()).toMatchObject({ lastBackup: '2026-03-14' });
    expect(await storage.activityFor('todo:a', 5)).toEqual(done?.activity);
    await expect(storage.commit({ values: [['k', 1]] })).rejects.toThrow('Unsupported local value');
    await expect(storage.clear()).rejects.toThrow('This action is unavailable in this local app');
    expect(await storage.media.list()).toEqual([]);
    backend.close();
    expect(currentStorage()).toBeUndefined();
  });
});
