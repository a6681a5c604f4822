// Deleting a record, and cancelling events of a repeating series. A delete asks first only when
// something would be lost or left dangling: records linking to it, pages naming it, a note with
// text of its own, a place's or project's notes folder. The question offers one gentler way out
// when there is one (keep the note, move the notes, archive instead).
//
//   const deletion = getRecordDeletion();
//   await deletion.deleteRec('item:k1');                 // the generic flow
//   await deletion.deleteFromSheet('item:k1', 'future'); // the item sheet's Delete…
//   await deletion.deleteFromMenu('item:k1');            // the context menu's Delete event…
import { getContext, setContext } from 'svelte';
import type { Write } from '../../backend/write';
import type { CalendarCalls, SeriesScope } from '../../core/calendar';
import type { CatalogueCalls, DeleteImpact, RecordFacts } from '../../core/catalogue';
import type { SessionCalls, VaultRecord } from '../../core/session';
import type { Day } from '../../core/time';
import type { ConfirmHost, ConfirmRequest } from '../../overlays/dialog/confirm-host.svelte';
import type { ToastOptions } from '../../overlays/toasts/toasts.svelte';
import { pathOf } from '../../router/location';
import {
  boundFolderText,
  holdsText,
  IMPACT_LISTS,
  impactText,
  linkingPagesText,
  moveNotesLabel,
  printedNameText,
} from './delete-wording';

export interface RecordDeletionDeps {
  readonly session: Pick<SessionCalls, 'record' | 'records' | 'body'>;
  readonly catalogue: Pick<CatalogueCalls, 'impactOf' | 'recordFacts' | 'backlinksOf'>;
  readonly calendar: Pick<CalendarCalls, 'seriesScope'>;
  readonly write: Write;
  readonly confirm: Pick<ConfirmHost, 'ask'>;
  toast(text: string, options?: ToastOptions): unknown;
  // The current address, and going to another one.
  location(): string;
  go(location: string, options: { replace: boolean }): void;
  today(): Day;
}

// Where the workspace stands when a deleted record's own page goes and the delete names none.
export const FALLBACK_LOCATION = '#/inbox';
// The events made here; only their notes can be kept as notes.
const LOCAL_SOURCE = 'atrium';
const PAGE_TYPES = new Set(['note', 'topic', 'person', 'org', 'place', 'project']);
const FOLDER_PATH_SEPARATOR = ' › ';

const SERIES_TEXT = 'The selected events will leave your calendar. Undo can restore them.';
const SERIES_TITLES: Readonly<Record<SeriesScope, string>> = {
  one: 'Cancel this event?',
  future: 'Cancel this and following events?',
  all: 'Cancel the entire series?',
};

// The confirmation's one alternative to deleting.
type Way = 'move' | 'keep-note' | 'archive';

export class RecordDeletion {
  readonly #deps: RecordDeletionDeps;

  constructor(deps: RecordDeletionDeps) {
    this.#deps = deps;
  }

  // The generic delete; true when the record was deleted, archived or lost its time.
  async deleteRec(id: string): Promise<boolean> {
    const { session, catalogue, write } = this.#deps;
    const record = session.record(id);
    if (!record) return false;
    const facts = catalogue.recordFacts(id);
    if (facts.deleteBlocker) {
      this.#deps.toast(facts.deleteBlocker, { tone: 'error' });
      return false;
    }
    let notes: 'keep' | 'move' = 'keep';
    const question = this.#question(record, facts);
    if (question) {
      const answer = await this.#deps.confirm.ask(question);
      const way = answer.alt as Way | undefined;
      if (way === 'archive') return Boolean(await write('page.archive', { id }));
      if (way === 'keep-note') return Boolean(await write('time.clear', { id }));
      if (way === 'move') notes = 'move';
      else if (!answer.ok) return false;
    }
    const result = await write('delete', { id, notes });
    if (!result) return false;
    // Standing on the record's own page, which is gone now. (An event's route carries its
    // sheet in the query, so the plan view never moves.)
    if (pathOf(this.#deps.location()) === facts.route) {
      this.#deps.go(result.nav ?? FALLBACK_LOCATION, { replace: true });
    }
    return true;
  }

  // The item sheet's Delete…: a series member's events of the scope are cancelled, anything
  // else is deleted.
  async deleteFromSheet(id: string, scope: SeriesScope): Promise<boolean> {
    if (!this.#deps.session.record(id)) return false;
    if (!this.#inSeries(id)) return this.deleteRec(id);
    return this.#cancel(id, scope, {
      title: SERIES_TITLES[scope],
      text: SERIES_TEXT,
      confirm: 'Cancel events',
      danger: true,
    });
  }

  // The event menu's Delete event…: always asks, since a menu choice is easily made by mistake.
  async deleteFromMenu(id: string): Promise<boolean> {
    if (!this.#deps.session.record(id)) return false;
    if (this.#inSeries(id)) {
      return this.#cancel(id, 'one', {
        title: 'Cancel this event?',
        text: 'Only this occurrence will leave your calendar. Undo can restore it.',
        confirm: 'Cancel event',
        danger: true,
      });
    }
    const answer = await this.#deps.confirm.ask({
      title: 'Delete this event?',
      text: 'Undo can restore it.',
      confirm: 'Delete event',
      danger: true,
    });
    return answer.ok ? this.deleteRec(id) : false;
  }

  async #cancel(id: string, scope: SeriesScope, request: ConfirmRequest): Promise<boolean> {
    const answer = await this.#deps.confirm.ask(request);
    if (!answer.ok) return false;
    return Boolean(await this.#deps.write('event.series.cancel', { id, scope }));
  }

  #inSeries(id: string): boolean {
    const facts = this.#deps.calendar.seriesScope(id, 'one', this.#deps.today());
    if (facts && 'error' in facts) throw new Error(facts.error);
    return facts !== null;
  }

  // The confirmation a delete needs, or none when nothing would be lost.
  #question(record: VaultRecord, facts: RecordFacts): ConfirmRequest | undefined {
    const { catalogue } = this.#deps;
    const impact = catalogue.impactOf(record.id);
    const pageLike = PAGE_TYPES.has(record.type) || (record.type === 'item' && hasBody(record));
    const linking = pageLike ? this.#linkingPages(record.id, impact) : [];
    const note = this.#note(record);
    const placeOrProject = record.type === 'place' || record.type === 'project';
    if (impact.total === 0 && !placeOrProject && linking.length === 0 && !note.matters) {
      return undefined;
    }
    const title = (id: string) => catalogue.recordFacts(id).title;
    const lines = [impactText(impact, title)];
    if ((record.type === 'person' || record.type === 'org') && impact.invoices.length > 0) {
      lines.push(printedNameText(impact.invoices.length));
    }
    if (linking.length > 0) lines.push(linkingPagesText(linking.map(title)));
    if (note.matters) lines.push('Its note is deleted with it.');
    const request: ConfirmRequest = {
      title: `Delete ${facts.title}?`,
      text: lines.filter((line) => line !== '').join(' '),
      confirm: 'Delete',
      danger: true,
    };
    const folder = impact.notes > 0 ? this.#boundFolder(record.id) : undefined;
    if (folder) request.text2 = boundFolderText(impact.notes, this.#folderPath(folder));
    const parent = folder && typeof folder.parent === 'string' ? folder.parent : undefined;
    if (parent) {
      request.alt = alternative(moveNotesLabel(impact.notes, this.#folderPath(parent)), 'move');
    } else if (note.keepable) {
      request.alt = alternative('Keep the note', 'keep-note');
    } else if (pageLike) {
      request.alt = alternative('Archive instead', 'archive');
    }
    return request;
  }

  // The records whose text names this one, beyond those the impact already counts.
  #linkingPages(id: string, impact: DeleteImpact): string[] {
    const counted = new Set(IMPACT_LISTS.flatMap((list) => impact[list]));
    const backlinks = this.#deps.catalogue.backlinksOf(id);
    const from = [
      ...backlinks.mentionedIn.flatMap((group) => group.entries.map((entry) => entry.from)),
      ...backlinks.linkedFrom.map((entry) => entry.from),
    ];
    return [...new Set(from)].filter((other) => !counted.has(other));
  }

  // A note matters when it belongs to an event or a todo and says more than its heading; it
  // can stay behind as a note when the event is one of ours.
  #note(record: VaultRecord): { matters: boolean; keepable: boolean } {
    if (!hasBody(record) || (record.time === undefined && record.task === undefined)) {
      return { matters: false, keepable: false };
    }
    const body = this.#deps.session.body(record.id);
    const matters = body === null || holdsText(body.text);
    const time = record.time as { source?: unknown } | undefined;
    return { matters, keepable: matters && time?.source === LOCAL_SOURCE };
  }

  // The notes folder bound to a place or project.
  #boundFolder(id: string): VaultRecord | undefined {
    return this.#deps.session.records('folder').find((folder) => folder.bind === id);
  }

  // "Notes › Projects › Roof": the folder's titles from the top of its tree.
  #folderPath(folder: VaultRecord | string): string {
    const titles: string[] = [];
    const seen = new Set<string>();
    let current: VaultRecord | null =
      typeof folder === 'string' ? this.#deps.session.record(folder) : folder;
    while (current && !seen.has(current.id)) {
      seen.add(current.id);
      titles.unshift(typeof current.title === 'string' ? current.title : current.slug);
      current =
        typeof current.parent === 'string' ? this.#deps.session.record(current.parent) : null;
    }
    return titles.join(FOLDER_PATH_SEPARATOR);
  }
}

function alternative(label: string, value: Way): { label: string; value: Way } {
  return { label, value };
}

function hasBody(record: VaultRecord): boolean {
  return typeof record.body === 'object' && record.body !== null;
}

const KEY = Symbol('record deletion');

export function setRecordDeletion(deletion: RecordDeletion): RecordDeletion {
  return setContext(KEY, deletion);
}

export function getRecordDeletion(): RecordDeletion {
  const deletion = getContext<RecordDeletion | undefined>(KEY);
  if (!deletion) throw new Error('the record deletion is set by the workspace layout');
  return deletion;
}
