// The workspace registry: the name tables through which views find the pages, sheets, commands,
// sections, actions and drop targets the feature units contribute. Filled once at start, unit
// by unit (`setUnit` names the unit whose entries follow).
//
//   registry.setUnit('calendar');
//   registry.page('plan', () => import('../plan/PlanPage.svelte').then((m) => m.default));
//   registry.pages.get('plan');
//
// Every keyed entry obeys one duplicate rule: a key already taken throws "registry: <kind>
// "<key>" registered twice (unit <unit>)", unless the entry there was made by the base layer
// (unit `b1`): such a soft entry is replaced once, and the replacement is no longer soft.
import type {
  ActionProvider,
  Command,
  Derive,
  IdEntry,
  KeyEntry,
  NavEntry,
  RecordAction,
  RecordSection,
  SheetLoader,
  ViewLoader,
  WorkspaceContext,
} from './registry-entries';
import type { VaultRecord } from '../../core/session';

export const BASE_UNIT = 'b1';

type Kind =
  | 'page'
  | 'sheet'
  | 'block'
  | 'command'
  | 'settings'
  | 'terminal'
  | 'backend'
  | 'derive'
  | 'inboxRow'
  | 'folderView'
  | 'importer'
  | 'dropTarget'
  | 'fileTarget'
  | 'footer';

interface DerivedValue {
  state: unknown;
  minute: string;
  value: unknown;
}

export class WorkspaceRegistry {
  readonly pages = new Map<string, ViewLoader>();
  readonly sheets = new Map<string, SheetLoader>();
  readonly blocks = new Map<string, unknown>();
  readonly commands = new Map<string, Command>();
  readonly settingsDefs = new Map<string, KeyEntry>();
  readonly terminals = new Map<string, unknown>();
  readonly backends = new Map<string, unknown>();
  readonly derives = new Map<string, Derive>();
  readonly inboxRows = new Map<string, unknown>();
  readonly folderViews = new Map<string, unknown>();
  readonly importers = new Map<string, KeyEntry>();
  readonly dropTargets = new Map<string, IdEntry>();
  readonly fileTargets = new Map<string, IdEntry>();
  readonly footers = new Map<string, KeyEntry>();
  readonly #sections = new Map<string, RecordSection[]>();
  readonly #actionDefs = new Map<string, ActionProvider[]>();
  readonly #actionLoaders = new Map<string, (() => Promise<void>)[]>();
  readonly #derived = new Map<string, DerivedValue>();
  readonly #nav: NavEntry[] = [];
  readonly #soft = new Set<string>();
  #unit = BASE_UNIT;

  get unit(): string {
    return this.#unit;
  }

  get nav(): readonly NavEntry[] {
    return this.#nav;
  }

  setUnit(id: string): void {
    this.#unit = id;
  }

  page(name: string, loader: ViewLoader): void {
    this.#enter('page', this.pages, name, loader);
  }
  sheet(kind: string, loader: SheetLoader): void {
    this.#enter('sheet', this.sheets, kind, loader);
  }
  block(key: string, value: unknown): void {
    this.#enter('block', this.blocks, key, value);
  }
  command(command: Command): void {
    this.#enter('command', this.commands, command.id, command);
  }
  settings(def: KeyEntry): void {
    this.#enter('settings', this.settingsDefs, def.key, def);
  }
  terminal(key: string, value: unknown): void {
    this.#enter('terminal', this.terminals, key, value);
  }
  backend(key: string, value: unknown): void {
    this.#enter('backend', this.backends, key, value);
  }
  derive(key: string, fn: Derive): void {
    this.#enter('derive', this.derives, key, fn);
  }
  inboxRow(key: string, value: unknown): void {
    this.#enter('inboxRow', this.inboxRows, key, value);
  }
  folderView(key: string, value: unknown): void {
    this.#enter('folderView', this.folderViews, key, value);
  }
  importer(importer: KeyEntry): void {
    this.#enter('importer', this.importers, importer.key, importer);
  }
  dropTarget(target: IdEntry): void {
    this.#enter('dropTarget', this.dropTargets, target.id, target);
  }
  fileTarget(target: IdEntry): void {
    this.#enter('fileTarget', this.fileTargets, target.id, target);
  }
  footer(footer: KeyEntry): void {
    this.#enter('footer', this.footers, footer.key, footer);
  }

  // Enters or replaces (when soft) a section of a record type; the list stays sorted by order.
  section(type: string, section: RecordSection): void {
    const list = this.#sections.get(type) ?? [];
    const softKey = `section:${type}/${section.key}`;
    const at = list.findIndex((known) => known.key === section.key);
    if (at >= 0) {
      if (!this.#soft.has(softKey)) {
        throw new Error(
          `registry: section "${type}/${section.key}" registered twice (unit ${this.#unit})`,
        );
      }
      list[at] = section;
    } else {
      list.push(section);
    }
    this.#markSoft(softKey);
    list.sort((a, b) => a.order - b.order);
    this.#sections.set(type, list);
  }

  sectionsFor(record: VaultRecord, context: WorkspaceContext): RecordSection[] {
    const list = this.#sections.get(record.type) ?? [];
    return list.filter((section) => !section.when || section.when(record, context));
  }

  actions(type: string, provider: ActionProvider): void {
    this.#providers(type).push(provider);
  }

  // A provider that gives nothing until `loadActions` has run its loader (once).
  actionsLazy(type: string, loader: () => Promise<ActionProvider>): void {
    let loaded: ActionProvider | undefined;
    let loading: Promise<void> | undefined;
    this.#providers(type).push((record, context) => loaded?.(record, context) ?? []);
    const load = () => {
      loading ??= loader().then((provider) => {
        loaded = provider;
      });
      return loading;
    };
    this.#actionLoaders.set(type, [...(this.#actionLoaders.get(type) ?? []), load]);
  }

  async loadActions(type: string): Promise<void> {
    await Promise.all((this.#actionLoaders.get(type) ?? []).map((load) => load()));
  }

  // The type's providers in registration order; one that throws contributes nothing.
  actionsFor(record: VaultRecord, context: WorkspaceContext): RecordAction[] {
    return (this.#actionDefs.get(record.type) ?? []).flatMap((provider) => {
      try {
        return provider(record, context);
      } catch (error) {
        console.error(`the actions of ${record.type} could not be listed`, error);
        return [];
      }
    });
  }

  // The derived value for (state, minute), computed again only when either changes.
  value(key: string, state: unknown, now: string): unknown {
    const derive = this.derives.get(key);
    if (!derive) return null;
    const minute = now.slice(0, 16);
    const cached = this.#derived.get(key);
    if (cached && cached.state === state && cached.minute === minute) return cached.value;
    const value = derive(state, now);
    this.#derived.set(key, { state, minute, value });
    return value;
  }

  // Navigation entries are never soft; the list stays sorted by order.
  sidebar(entries: readonly NavEntry[]): void {
    for (const entry of entries) {
      if (this.#nav.some((known) => known.key === entry.key)) {
        throw new Error(`registry: sidebar "${entry.key}" registered twice (unit ${this.#unit})`);
      }
      this.#nav.push(entry);
    }
    this.#nav.sort((a, b) => a.order - b.order);
  }

  #enter<V>(kind: Kind, table: Map<string, V>, key: string, value: V): void {
    const softKey = `${kind}:${key}`;
    if (table.has(key) && !this.#soft.has(softKey)) {
      throw new Error(`registry: ${kind} "${key}" registered twice (unit ${this.#unit})`);
    }
    table.set(key, value);
    this.#markSoft(softKey);
  }

  // Soft while made by the base layer; a feature unit's entry is firm.
  #markSoft(softKey: string): void {
    if (this.#unit === BASE_UNIT) this.#soft.add(softKey);
    else this.#soft.delete(softKey);
  }

  #providers(type: string): ActionProvider[] {
    const list = this.#actionDefs.get(type) ?? [];
    this.#actionDefs.set(type, list);
    return list;
  }
}
