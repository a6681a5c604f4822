// Where a reminder's record opens: a todo in its own place, any other record at its route (an
// event's is its day with its sheet open).
//
//   reminderRoute(core.catalogue, record)   // '#/todos/w1', '#/calendar/day/2026-02-04?sheet=event/x'
import type { CatalogueCalls } from '../core/catalogue';
import type { VaultRecord } from '../core/session';

export function reminderRoute(
  catalogue: Pick<CatalogueCalls, 'recordFacts'>,
  record: VaultRecord,
): string {
  if (isTodo(record)) return `#/todos/${record.id.slice(record.id.indexOf(':') + 1)}`;
  return catalogue.recordFacts(record.id).route;
}

// A record with a task part is a todo.
export function isTodo(record: VaultRecord): boolean {
  return typeof record.task === 'object' && record.task !== null;
}
