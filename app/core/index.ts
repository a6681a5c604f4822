// The typed core: every page module reaches the WebAssembly core through this object.
//
//   const core = await loadCore();
//   core.records.makeId(Date.now(), crypto.getRandomValues(new Uint8Array(10)));
//   core.calendar.dayEntries('2026-02-03');   // a query of the open vault session
import { BackendCalls } from './backend';
import { CalendarCalls } from './calendar';
import { CatalogueCalls } from './catalogue';
import { loadCoreCalls } from './core-module';
import { RecordCalls } from './records';
import { RefCalls } from './refs';
import { ReminderCalls } from './reminders';
import { SessionCalls } from './session';
import { TextCalls } from './text';
import { TimeCalls } from './time';
import { VaultCalls } from './vault';

export { CoreFault } from './core-module';

export interface Core {
  readonly backend: BackendCalls;
  readonly calendar: CalendarCalls;
  readonly catalogue: CatalogueCalls;
  readonly records: RecordCalls;
  readonly refs: RefCalls;
  readonly reminders: ReminderCalls;
  readonly session: SessionCalls;
  readonly text: TextCalls;
  readonly time: TimeCalls;
  readonly vault: VaultCalls;
}

let loaded: Promise<Core> | undefined;

// One core per page: the module, and the wrappers that cache what never changes.
export function loadCore(): Promise<Core> {
  loaded ??= loadCoreCalls().then((calls) => ({
    backend: new BackendCalls(calls),
    calendar: new CalendarCalls(calls),
    catalogue: new CatalogueCalls(calls),
    records: new RecordCalls(calls),
    refs: new RefCalls(calls),
    reminders: new ReminderCalls(calls),
    session: new SessionCalls(calls),
    text: new TextCalls(calls),
    time: new TimeCalls(calls),
    vault: new VaultCalls(calls),
  }));
  return loaded;
}
