// The interim workspace's state: the open vault's backend and a plain list of its events,
// enough to create, rename and delete through the real operations and to undo and redo.
// It stands in until the real workspace layout arrives.
import { appStore } from '../backend/app-store.svelte';
import { setBackend } from '../backend/backend-holder';
import { createLocalBackend, type LocalBackend } from '../backend/local-backend';
import { toasts } from '../backend/toasts.svelte';
import { redoLast, undoLast, write } from '../backend/write';
import { loadCore, type Core } from '../core';
import type { VaultRecord } from '../core/session';
import type { SaveVault } from '../startup/save-vault';

export interface EventRow {
  id: string;
  title: string;
  start: string;
}

export class InterimWorkspace {
  events = $state.raw<readonly EventRow[]>([]);
  view = $state.raw<'events' | 'settings'>('events');
  ready = $state.raw(false);
  #core: Core | undefined;
  #backend: LocalBackend | undefined;
  #closed = false;

  async open(document: Uint8Array, saveVault: SaveVault): Promise<void> {
    const core = await loadCore();
    if (this.#closed) return;
    const backend = createLocalBackend({ core, document, saveVault });
    this.#core = core;
    this.#backend = backend;
    setBackend(backend);
    const { state } = await backend.init();
    appStore.setState(state);
    this.ready = true;
    this.refresh();
  }

  close(): void {
    this.#closed = true;
    this.#backend?.close();
    setBackend(undefined);
    appStore.setState(undefined);
  }

  flush(): Promise<void> {
    return this.#backend?.idle() ?? Promise.resolve();
  }

  setPreference(key: string, value: unknown): void {
    const backend = this.#backend;
    if (!backend) return;
    backend.savePrefs({ ...backend.prefs(), [key]: value }).catch((error: unknown) => {
      toasts.show(error instanceof Error ? error.message : 'Could not save', { tone: 'error' });
    });
  }

  // Re-reads the events from the core session; the caller ties it to the store's version.
  refresh(): void {
    if (!this.#core || !this.ready) return;
    this.events = this.#core.session
      .records('item')
      .filter((record): record is VaultRecord & { time: { start: string } } => 'time' in record)
      .map((record) => ({
        id: record.id,
        title: typeof record.title === 'string' ? record.title : '',
        start: record.time.start,
      }))
      .sort((a, b) => a.start.localeCompare(b.start));
  }

  // A one-hour event starting at the next full hour.
  async create(title: string): Promise<void> {
    if (!this.#core) return;
    const now = this.#core.time.ljubljanaNow(Date.now());
    const hour = Number(now.slice(11, 13));
    const day = now.slice(0, 10);
    const start = `${day}T${String(Math.min(hour + 1, 22)).padStart(2, '0')}:00:00`;
    const end = `${day}T${String(Math.min(hour + 2, 23)).padStart(2, '0')}:00:00`;
    await write('event.create', { fields: { title, start, end, allDay: false } });
  }

  async rename(id: string, title: string): Promise<void> {
    await write('event.edit', { id, fields: { title } });
  }

  async remove(id: string): Promise<void> {
    await write('delete', { id });
  }

  undo(): Promise<void> {
    return undoLast();
  }

  redo(): Promise<void> {
    return redoLast();
  }
}
