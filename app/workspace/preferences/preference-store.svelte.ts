// The preference store: the user's arrangement of the workspace (rail, panes, focus mode,
// sidebar, theme, the plan's last view), kept inside the encrypted vault as its `prefs` map.
// Reading a key gives the stored value when it is sound, else the key's default; writing one
// replaces it and hands the whole map to the persistence callback (which saves it through the
// vault's one serial queue). A failed save leaves the change in memory and its message in
// `saveError`, which the workspace shows above the page.
//
//   const prefs = new PreferenceStore(vault.prefs, (map) => backend.savePrefs(map));
//   prefs.get('plume.focus');            // false unless stored as true
//   prefs.set('plume.focus', true);      // saved at once
import { normaliseRailOrder, type RailOrder } from '../rail/rail-order';

export type PlanViewName = 'day' | 'week' | 'month';

export interface PaneSize {
  size: number;
  collapsed?: true;
}

export interface PreferenceValues {
  'plume.rail': RailOrder;
  'plume.focus': boolean;
  'plume.sidebar': boolean;
  panes: Record<string, PaneSize>;
  theme: 'light' | 'dark';
  'calendar.view': PlanViewName | undefined;
  deviceName: string;
}

export type PreferenceKey = keyof PreferenceValues;

// Each key's reading of a stored value: a malformed one gives the default.
const readers: { [K in PreferenceKey]: (stored: unknown) => PreferenceValues[K] } = {
  'plume.rail': normaliseRailOrder,
  'plume.focus': (stored) => stored === true,
  'plume.sidebar': (stored) => stored !== false,
  panes: readPanes,
  theme: (stored) => (stored === 'dark' ? 'dark' : 'light'),
  'calendar.view': (stored) =>
    stored === 'day' || stored === 'week' || stored === 'month' ? stored : undefined,
  deviceName: (stored) => (typeof stored === 'string' && stored !== '' ? stored : 'mac'),
};

function readPanes(stored: unknown): Record<string, PaneSize> {
  if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return {};
  const panes: Record<string, PaneSize> = {};
  for (const [name, pane] of Object.entries(stored as Record<string, unknown>)) {
    const { size, collapsed } = (pane ?? {}) as { size?: unknown; collapsed?: unknown };
    if (typeof size !== 'number' || !Number.isFinite(size)) continue;
    panes[name] = collapsed === true ? { size, collapsed: true } : { size };
  }
  return panes;
}

export type Persist = (prefs: Record<string, unknown>) => Promise<void>;

export class PreferenceStore {
  #map = $state.raw<Record<string, unknown>>({});
  #persist: Persist | undefined;
  #saveError = $state.raw('');

  // The map starts as {theme: 'light'} overlaid by the vault's stored preferences.
  constructor(stored: Record<string, unknown>, persist: Persist) {
    this.#map = { theme: 'light', ...stored };
    this.#persist = persist;
  }

  get saveError(): string {
    return this.#saveError;
  }

  get<K extends PreferenceKey>(key: K): PreferenceValues[K] {
    return readers[key](this.#map[key]);
  }

  // The whole map as stored, keys this workspace does not read included.
  snapshot(): Record<string, unknown> {
    return this.#map;
  }

  set<K extends PreferenceKey>(key: K, value: PreferenceValues[K]): Promise<void> {
    return this.setStored(key, value);
  }

  // A key as the start-up layer names it; it is read back through `get` like any other.
  setStored(key: string, value: unknown): Promise<void> {
    const next = { ...this.#map };
    if (value === undefined) delete next[key];
    else next[key] = value;
    this.#map = next;
    return this.#save(next);
  }

  // Unmounting: the map is emptied and nothing more is saved.
  clear(): void {
    this.#persist = undefined;
    this.#map = {};
  }

  async #save(map: Record<string, unknown>): Promise<void> {
    const persist = this.#persist;
    if (!persist) return;
    try {
      await persist(map);
      this.#saveError = '';
    } catch (error) {
      this.#saveError = error instanceof Error ? error.message : String(error);
    }
  }
}
