// The unlocked workspace as one object: the vault's backend, the preference store, the layout
// state, the sidebar's width, the clock, the router and the settings panel, created when the
// start-up layer mounts the workspace and torn down when it unmounts.
//
//   const session = await WorkspaceSession.open({ document, saveVault, store, core });
//   session.start();             // the clock, the backend and the navigator are connected
//   await session.flush();       // before settings, lock, close and backup
//   session.close();
import type { AppStore } from '../backend/app-store.svelte';
import { setBackend } from '../backend/backend-holder';
import {
  createLocalBackend,
  type LocalBackend,
  type StateSnapshot,
} from '../backend/local-backend';
import { setNavigator } from '../backend/navigate';
import { writeTasks } from '../backend/write-tasks';
import { AppClock } from '../calendar/clock.svelte';
import type { Core } from '../core';
import { browserRouterWindow, calendarDatesOf, Router } from '../router';
import type { SaveVault } from '../startup/save-vault';
import { flushWorkspace } from './layout/flush';
import { PaneSizes } from './layout/pane-sizes.svelte';
import { WorkspaceState } from './layout/workspace-state.svelte';
import { PreferenceStore } from './preferences/preference-store.svelte';
import { normaliseRailOrder, type RailOrder } from './rail/rail-order';

export interface WorkspaceSessionOptions {
  document: Uint8Array;
  saveVault: SaveVault;
  store: AppStore;
  core: Core;
}

export class WorkspaceSession {
  readonly store: AppStore;
  readonly core: Core;
  readonly prefs: PreferenceStore;
  readonly layout: WorkspaceState;
  readonly panes: PaneSizes;
  readonly clock: AppClock;
  readonly router: Router;
  rail = $state.raw<RailOrder>(normaliseRailOrder(undefined));
  readonly #backend: LocalBackend;
  readonly #state: StateSnapshot;
  readonly #flushHooks: (() => Promise<void>)[] = [];
  #opening = false;

  // The backend loads the vault (the core's session opens on the document) before anything
  // else is built, so the preferences come from that one reading of the document.
  static async open({
    document,
    saveVault,
    store,
    core,
  }: WorkspaceSessionOptions): Promise<WorkspaceSession> {
    const backend = createLocalBackend({ core, document, saveVault });
    const { state } = await backend.init();
    return new WorkspaceSession(store, core, backend, state);
  }

  private constructor(store: AppStore, core: Core, backend: LocalBackend, state: StateSnapshot) {
    this.store = store;
    this.core = core;
    this.#backend = backend;
    this.#state = state;
    this.prefs = new PreferenceStore(backend.prefs(), (map) => this.#backend.savePrefs(map));
    this.panes = new PaneSizes(
      this.prefs.get('panes'),
      (panes) => void this.prefs.set('panes', panes),
    );
    this.rail = this.prefs.get('plume.rail');
    this.layout = new WorkspaceState(this.prefs, () => store.phone);
    // A pane saved as collapsed is shown as a hidden sidebar at its earlier width.
    if (this.panes.takeCollapsed()) this.layout.setSidebarOpen(false);
    this.clock = new AppClock(core.time);
    // Read at once: the router's first address names today's week.
    this.clock.refresh();
    this.router = new Router({
      window: browserRouterWindow(),
      dates: calendarDatesOf(core),
      today: () => this.clock.today,
      phone: () => store.phone,
      preferredView: () => this.prefs.get('calendar.view'),
    });
  }

  // Connects the clock, the backend and the navigator, and hands the store the vault's state.
  start(): void {
    this.store.attachClock(this.clock);
    this.clock.start();
    setBackend(this.#backend);
    setNavigator(this.router);
    this.store.setState(this.#state);
    this.store.ready = true;
  }

  close(): void {
    this.clock.stop();
    this.store.attachClock(undefined);
    this.panes.dispose();
    this.prefs.clear();
    setNavigator(undefined);
    this.#backend.close();
    setBackend(undefined);
    this.store.ready = false;
    this.store.setState(undefined);
  }

  moveRail(next: RailOrder): void {
    if (next === this.rail) return;
    this.rail = next;
    void this.prefs.set('plume.rail', next);
  }

  // Runs before the flush's wait for edits; returns the removal.
  addFlushHook(hook: () => Promise<void>): () => void {
    this.#flushHooks.push(hook);
    return () => {
      const at = this.#flushHooks.indexOf(hook);
      if (at >= 0) this.#flushHooks.splice(at, 1);
    };
  }

  // Everything pending reaches the vault: the field being edited, the sidebar's width, the
  // hooks, every edit in flight and the backend's save queue.
  flush(): Promise<void> {
    return flushWorkspace({
      blur: () => {
        const focused = document.activeElement;
        if (focused instanceof HTMLElement) focused.blur();
      },
      panes: this.panes,
      hooks: [...this.#flushHooks],
      writes: writeTasks,
      backend: this.#backend,
      saveError: () => this.prefs.saveError || this.store.error,
    });
  }

  // Settings: flushes first; a failure keeps the panel closed and is the caller's to show.
  async showSettings(): Promise<void> {
    if (this.layout.settingsOpen || this.#opening) return;
    this.#opening = true;
    try {
      await this.flush();
      this.layout.settingsOpen = true;
    } finally {
      this.#opening = false;
    }
  }

  closeSettings(): void {
    this.layout.settingsOpen = false;
  }

  setPreference(key: string, value: unknown): void {
    void this.prefs.setStored(key, value);
  }
}
