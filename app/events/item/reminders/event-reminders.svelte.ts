// An event's reminders list as the sheet shows it: the rows re-read from every vault state, and
// what the user does to them (remove one, accept those waiting). The write road shows each
// outcome with its Undo.
//
//   const list = new EventReminderList({ core, write, id: () => id, version, now });
//   list.rows;                  // [{ key, text: 'Fired 09:45 (late)', waiting: false }]
//   await list.remove('k1');
import type { Write } from '../../../backend/write';
import type { SessionCalls } from '../../../core/session';
import type { LocalDateTime } from '../../../core/time';
import { reminderRows, type ReminderRow, type RowsCore } from './reminder-rows';

export interface ReminderListDeps {
  readonly core: RowsCore & { readonly session: Pick<SessionCalls, 'record'> };
  readonly write: Write;
  id(): string;
  // Moves on every vault state change.
  version(): number;
  now(): LocalDateTime;
}

export class EventReminderList {
  readonly #deps: ReminderListDeps;

  constructor(deps: ReminderListDeps) {
    this.#deps = deps;
  }

  readonly #record = $derived.by(() => {
    this.#deps.version();
    return this.#deps.core.session.record(this.#deps.id());
  });

  readonly rows = $derived.by<ReminderRow[]>(() => {
    const record = this.#record;
    const now = this.#deps.now();
    return record && now ? reminderRows(this.#deps.core, record, now) : [];
  });

  remove(key: string): Promise<unknown> {
    return this.#deps.write('reminder.remove', { id: this.#deps.id(), key });
  }

  accept(): Promise<unknown> {
    return this.#deps.write('reminder.accept', { id: this.#deps.id() });
  }
}
