// Text references and todo views from the core. `resolveRef` and `nextOccurrence` take the
// records they read (and bodies as [id, text] pairs).
//
//   core.refs.findRefs('see [[Garden plan]] and @ana')   // a wiki link and a mention
import type { CoreCalls } from './core-module';

export interface TextRef {
  kind: 'wikilink' | 'mention' | 'tag' | 'invoice';
  raw: string;
  key: string;
  target: string;
  label?: string;
  start: number; // UTF-16 offsets into the whole text
  end: number;
}

export interface BacklinkEntry {
  from: string;
  date: string;
  snippet: string;
}

export interface Backlinks {
  mentionedIn: { group: 'notes' | 'wiki' | 'todos' | 'invoices' | 'other'; entries: BacklinkEntry[] }[];
  linkedFrom: { from: string; rel: string }[];
  total: number;
}

export interface VaultRecords {
  records: object[];
  bodies?: [string, string][];
}

export interface OpErrorValue {
  name: 'OpError';
  code: string;
  message: string;
  field?: string;
  hint?: string;
}

export type TodoView = Record<string, unknown> & {
  id: string;
  type: 'todo';
  slug: string;
  title: null;
  text: string;
  people: string[];
};

export interface RefsContract {
  'refs.findRefs': { args: { text: string }; result: TextRef[] };
  'refs.resolveRef': { args: VaultRecords & { key: string }; result: string | null };
  'refs.todoView': { args: { record: object }; result: TodoView | null };
  'refs.rankOf': { args: { record: object }; result: string };
  'refs.isValidRank': { args: { rank: string }; result: boolean };
  'refs.todoPatch': {
    args: { record: object; changes: object };
    result: { set: Record<string, unknown>; remove: string[] } | { error: OpErrorValue };
  };
  'refs.nextOccurrence': {
    args: VaultRecords & { id: string; nextId: string; today: string };
    result: Record<string, unknown> | null | { error: OpErrorValue };
  };
  'refs.nextRepeatDay': { args: { day: string; repeat: string }; result: string };
}

export class RefCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  findRefs(text: string): TextRef[] {
    return this.#core.call('refs.findRefs', { text });
  }

  resolveRef(vault: VaultRecords, key: string): string | null {
    return this.#core.call('refs.resolveRef', { ...vault, key });
  }

  todoView(record: object): TodoView | null {
    return this.#core.call('refs.todoView', { record });
  }

  rankOf(record: object): string {
    return this.#core.call('refs.rankOf', { record });
  }

  isValidRank(rank: string): boolean {
    return this.#core.call('refs.isValidRank', { rank });
  }

  // The item fields to write for a change in todo-view terms (null clears a key).
  todoPatch(record: object, changes: object): { set: Record<string, unknown>; remove: string[] } | { error: OpErrorValue } {
    return this.#core.call('refs.todoPatch', { record, changes });
  }

  nextOccurrence(
    vault: VaultRecords,
    id: string,
    nextId: string,
    today: string,
  ): Record<string, unknown> | null | { error: OpErrorValue } {
    return this.#core.call('refs.nextOccurrence', { ...vault, id, nextId, today });
  }

  nextRepeatDay(day: string, repeat: string): string {
    return this.#core.call('refs.nextRepeatDay', { day, repeat });
  }
}
