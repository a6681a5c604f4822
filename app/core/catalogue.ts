// Catalogue queries over the open vault session: what deleting a record would touch, its route,
// display title and delete blocker, todo views, backlinks and the reminders due now. The core
// answers each from its current state's caches; a vault must be open (`core.session.open`).
//
//   const impact = core.catalogue.impactOf('project:garden');   // impact.total, impact.notes
//   core.catalogue.dueReminders('2026-03-04T14:00:00');        // [{ id, key, moment }]
import type { CoreCalls } from './core-module';
import type { Backlinks, TodoView } from './refs';

export interface DeleteImpact {
  invoices: string[];
  stays: string[];
  todos: string[];
  bills: string[];
  projects: string[];
  people: string[];
  notes: number; // notes in the record's bound folder; not part of `total`
  total: number;
}

export interface RecordFacts {
  route: string;
  title: string; // "Deleted" for a missing record
  deleteBlocker: string | null;
}

export interface DueReminderRef {
  id: string;
  key: string;
  moment: string;
}

export class CatalogueCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  impactOf(id: string): DeleteImpact {
    return this.#core.call('catalogue.impactOf', { id });
  }

  recordFacts(id: string): RecordFacts {
    return this.#core.call('catalogue.recordFacts', { id });
  }

  todoViews(): TodoView[] {
    return this.#core.call('catalogue.todoViews', {});
  }

  todoView(id: string): TodoView | null {
    return this.#core.call('catalogue.todoView', { id });
  }

  backlinksOf(id: string, folder?: string): Backlinks {
    return this.#core.call('catalogue.backlinksOf', folder === undefined ? { id } : { id, folder });
  }

  dueReminders(now: string): DueReminderRef[] {
    return this.#core.call('catalogue.dueReminders', { now });
  }
}
