// Text references, backlinks and todo views from the core. Calls that read a vault take its
// records (and bodies as [id, text] pairs) until the vault session answers them itself.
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

export class RefCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  findRefs(text: string): TextRef[] {
    return this.#core.call('findRefs', { text });
  }

  resolveRef(vault: VaultRecords, key: string): string | null {
    return this.#core.call('resolveRef', { ...vault, key });
  }

  backlinksOf(vault: VaultRecords, id: string, folder?: string): Backlinks {
    return this.#core.call('backlinksOf', { ...vault, id, folder });
  }

  todoView(record: object): TodoView | null {
    return this.#core.call('todoView', { record });
  }

  rankOf(record: object): string {
    return this.#core.call('rankOf', { record });
  }

  isValidRank(rank: string): boolean {
    return this.#core.call('isValidRank', { rank });
  }

  // The item fields to write for a change in todo-view terms (null clears a key).
  todoPatch(record: object, changes: object): { set: Record<string, unknown>; remove: string[] } | { error: OpErrorValue } {
    return this.#core.call('todoPatch', { record, changes });
  }

  nextOccurrence(vault: VaultRecords, id: string, nextId: string, today: string): object | null | { error: OpErrorValue } {
    return this.#core.call('nextOccurrence', { ...vault, id, nextId, today });
  }

  nextRepeatDay(day: string, repeat: string): string {
    return this.#core.call('nextRepeatDay', { day, repeat });
  }
}
