// Catalogue queries over the open vault session: what deleting a record would touch, its route,
// display title and delete blocker (and a removed record's route and fallback place), todo
// views, backlinks and the reminders due now. The core
// answers each from its current state's caches; a vault must be open (`core.session.open`).
//
//   const impact = core.catalogue.impactOf('project:garden');   // impact.total, impact.notes
//   core.catalogue.dueReminders('2026-03-04T14:00:00');        // [{ id, key, moment }]
import type { CoreCalls } from './core-module';
import type { Backlinks, TodoView } from './refs';
import type { VaultRecord } from './session';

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

export interface ReminderFiring {
  id: string;
  key: string;
  fired: string;
}

// A task or a note the vault keeps but the calendar has no view for.
export interface EarlierItem {
  id: string;
  title: string; // empty when the record has none
  task?: { done: boolean; day?: string; deadline?: string };
  note?: string; // the body text
}

export interface CatalogueContract {
  'catalogue.impactOf': { args: { id: string }; result: DeleteImpact };
  'catalogue.recordFacts': { args: { id: string }; result: RecordFacts };
  'catalogue.routeOf': { args: { record: VaultRecord }; result: { route: string } };
  'catalogue.fallbackPlace': { args: { record: VaultRecord }; result: { route: string } };
  'catalogue.todoViews': { args: Record<string, never>; result: TodoView[] };
  'catalogue.todoView': { args: { id: string }; result: TodoView | null };
  'catalogue.backlinksOf': { args: { id: string; folder?: string }; result: Backlinks };
  'catalogue.dueReminders': { args: { now: string }; result: DueReminderRef[] };
  'catalogue.reminderFirings': { args: Record<string, never>; result: ReminderFiring[] };
  'catalogue.earlierCount': { args: Record<string, never>; result: number };
  'catalogue.earlierItems': { args: Record<string, never>; result: EarlierItem[] };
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

  // The record's route; the record itself is passed, so a removed one has its route too.
  routeOf(record: VaultRecord): string {
    return this.#core.call('catalogue.routeOf', { record }).route;
  }

  // Where to stand once the removed record's page is gone (its folder, its parent, its list).
  fallbackPlace(record: VaultRecord): string {
    return this.#core.call('catalogue.fallbackPlace', { record }).route;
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

  earlierCount(): number {
    return this.#core.call('catalogue.earlierCount', {});
  }

  earlierItems(): EarlierItem[] {
    return this.#core.call('catalogue.earlierItems', {});
  }

  dueReminders(now: string): DueReminderRef[] {
    return this.#core.call('catalogue.dueReminders', { now });
  }

  // Every reminder that has fired, with its last firing.
  reminderFirings(): ReminderFiring[] {
    return this.#core.call('catalogue.reminderFirings', {});
  }
}
