// The item sheet of one event: finding its record by exact id in every new vault state, the
// series scope every edit uses, edits as `event.series.edit` (series members) or `event.edit`,
// and the sheet's actions, which run one at a time. A settling action (deleting) holds further
// actions off for a moment after it ends, then the sheet settles: it closes when the record is
// gone, reopens as the kind of sheet the record now needs, or gives the title its focus back.
//
//   const sheet = new ItemSheetState(deps);
//   sheet.found;                                    // { record, event } or null: "Not found"
//   await sheet.edit({ location: 'Café' }, { quiet: true });
//   await sheet.run(() => deletion.deleteFromSheet(sheet.id, sheet.scope), { settle: true });
import type { DispatchOptions } from '../../backend/dispatcher';
import type { Write } from '../../backend/write';
import type { CalendarCalls, EventView, SeriesScope } from '../../core/calendar';
import type { OpError, OpResult, SessionCalls, VaultRecord } from '../../core/session';
import type { Day } from '../../core/time';
import type { SheetArgs } from '../../overlays/sheets/sheet-address';
import type { CommitAnswer } from '../../records/inline-text.svelte';

// After a settling action, further actions wait this long before the sheet settles.
export const SETTLE_MS = 500;
export const NOT_FOUND = 'Not found';
const SCOPES: readonly SeriesScope[] = ['one', 'future', 'all'];
// The prefixes that all name items; a sheet's bare id may stand for any of them.
const ITEM_PREFIX = 'item';

export interface ItemSheetDeps {
  readonly calendar: Pick<CalendarCalls, 'eventView' | 'seriesScope' | 'catalog'>;
  readonly session: Pick<SessionCalls, 'record'>;
  readonly kind: string;
  readonly args: SheetArgs;
  readonly write: Write;
  // Moves whenever the vault's state changes.
  version(): number;
  today(): Day;
  open(kind: string, args: SheetArgs): void;
  close(): void;
  navigate(route: string): void;
  wait(ms: number): Promise<void>;
  focusTitle(): void;
}

export interface FoundEvent {
  record: VaultRecord;
  event: EventView;
}

// The text of the "Not found" sheet for its kind.
export function notFoundText(kind: string): string {
  if (kind === 'event') return 'This event is no longer in the calendar.';
  if (kind === 'todo') return 'This todo was deleted.';
  return 'This item was deleted.';
}

// The ids a sheet's id argument may name, in the order they are tried. A bare id takes the
// kind's prefix; since `todo:`, `event:` and `item:` ids all name items, and the calendar hands
// out the bare part of `item:` ids, the `item:` form is tried next.
export function candidateIds(kind: string, id: string): string[] {
  if (id.includes(':')) return [id];
  const prefix = kind === 'todo' || kind === 'event' ? kind : ITEM_PREFIX;
  return prefix === ITEM_PREFIX
    ? [`${ITEM_PREFIX}:${id}`]
    : [`${prefix}:${id}`, `${ITEM_PREFIX}:${id}`];
}

function scopeOf(text: string | undefined): SeriesScope {
  return SCOPES.find((scope) => scope === text) ?? 'one';
}

function localPart(id: string): string {
  return id.slice(id.indexOf(':') + 1);
}

interface TimeField {
  calendar?: unknown;
}

export class ItemSheetState {
  scope = $state.raw<SeriesScope>('one');
  busy = $state.raw(false);
  readonly #deps: ItemSheetDeps;
  readonly #candidates: string[];
  #disposed = false;

  constructor(deps: ItemSheetDeps) {
    this.#deps = deps;
    this.#candidates = candidateIds(deps.kind, deps.args.id ?? '');
    this.scope = scopeOf(deps.args.scope);
  }

  readonly #found = $derived.by((): FoundEvent | null => {
    this.#deps.version();
    const record = this.#record();
    if (!record || !(record.time as TimeField | undefined)?.calendar) return null;
    const event = this.#deps.calendar.eventView(record.id);
    return event ? { record, event } : null;
  });

  readonly #seriesMember = $derived.by(() => {
    this.#deps.version();
    const found = this.#found;
    if (!found) return false;
    const facts = this.#deps.calendar.seriesScope(found.record.id, 'one', this.#deps.today());
    return facts !== null && !('error' in facts);
  });

  // The record when it is an event in the calendar; null shows "Not found".
  get found(): FoundEvent | null {
    return this.#found;
  }

  get kind(): string {
    return this.#deps.kind;
  }

  // The record's id: the first candidate that names a record.
  get id(): string {
    return this.#found?.record.id ?? this.#candidates[0] ?? '';
  }

  get seriesMember(): boolean {
    return this.#seriesMember;
  }

  // Only the user's own events change; downloaded copies are read-only.
  get readOnly(): boolean {
    return this.#found?.event.source !== 'atrium';
  }

  get calendarName(): string {
    const id = this.#found?.event.calendar ?? '';
    this.#deps.version();
    return this.#deps.calendar.catalog().calendars.find((entry) => entry.id === id)?.name ?? id;
  }

  // Changes the event's fields, reaching the series members of the scope.
  edit(
    fields: Record<string, unknown>,
    options: DispatchOptions = {},
  ): Promise<OpResult | undefined> {
    const id = this.id;
    return this.#seriesMember
      ? this.#deps.write('event.series.edit', { id, fields, scope: this.scope }, options)
      : this.#deps.write('event.edit', { id, fields }, options);
  }

  // The title editor's callback: nothing on success, else the failure for its error line.
  async rename(title: string): Promise<CommitAnswer> {
    let failure: OpError | undefined;
    const done = await this.edit({ title }, { onError: (error) => (failure = error) });
    if (done) return undefined;
    if (!failure) throw new Error('the rename did not run');
    return failure.hint === undefined
      ? failure.message
      : { error: failure.message, hint: failure.hint };
  }

  // Runs an action unless one is running. A settling one keeps the sheet busy a moment longer,
  // then settles it.
  async run(action: () => Promise<unknown>, { settle = false } = {}): Promise<void> {
    if (this.busy || this.#disposed) return;
    this.busy = true;
    try {
      await action();
      if (settle) await this.#deps.wait(SETTLE_MS);
    } finally {
      this.busy = false;
    }
    if (settle && !this.#disposed) this.settle();
  }

  // Where the sheet stands after an action: closed when its record is gone, reopened as the
  // sheet the record needs when it is no longer what the sheet shows, else where it was.
  settle(): void {
    const deps = this.#deps;
    const record = this.#record();
    if (!record) {
      deps.close();
      return;
    }
    const task = record.task !== undefined && record.task !== null;
    const timed = Boolean((record.time as TimeField | undefined)?.calendar);
    const lost = (deps.kind === 'todo' && !task) || (deps.kind === 'event' && !timed);
    if (!lost) {
      deps.focusTitle();
      return;
    }
    if (task) deps.open('todo', { id: localPart(record.id) });
    else if (timed) deps.open('event', { id: localPart(record.id) });
    else if (record.body !== undefined && record.body !== null) {
      deps.close();
      deps.navigate(`#/notes/${noteSlug(record)}`);
    } else deps.close();
  }

  dispose(): void {
    this.#disposed = true;
  }

  #record(): VaultRecord | null {
    for (const id of this.#candidates) {
      const record = this.#deps.session.record(id);
      if (record) return record;
    }
    return null;
  }
}

function noteSlug(record: VaultRecord): string {
  const body = record.body as { slug?: unknown } | undefined;
  return typeof body?.slug === 'string' && body.slug ? body.slug : record.slug;
}
