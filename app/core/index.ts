// The typed core: every page module reaches the WebAssembly core through this object.
//
//   const core = await loadCore();
//   core.records.makeId(Date.now(), crypto.getRandomValues(new Uint8Array(10)));
import { BackendCalls } from './backend';
import { CalendarCalls } from './calendar';
import { CatalogueCalls } from './catalogue';
import { loadCoreCalls } from './core-module';
import { RecordCalls } from './records';
import { RecordModelCalls } from './records-model';
import { RefCalls } from './refs';
import { ReminderCalls } from './reminders';
import { SessionCalls } from './session';
import { TimeCalls } from './time';
import { VaultCalls } from './vault';

export { CoreFault } from './core-module';

export interface Core {
  readonly backend: BackendCalls;
  readonly calendar: CalendarCalls;
  readonly catalogue: CatalogueCalls;
  readonly records: RecordCalls;
  readonly recordModel: RecordModelCalls;
  readonly refs: RefCalls;
  readonly reminders: ReminderCalls;
  readonly session: SessionCalls;
  readonly time: TimeCalls;
  readonly vault: VaultCalls;
}

export async function loadCore(): Promise<Core> {
  const calls = await loadCoreCalls();
  return { backend: new BackendCalls(calls), calendar: new CalendarCalls(calls), catalogue: new CatalogueCalls(calls), records: new RecordCalls(calls), recordModel: new RecordModelCalls(calls), refs: new RefCalls(calls), reminders: new ReminderCalls(calls), session: new SessionCalls(calls), time: new TimeCalls(calls), vault: new VaultCalls(calls) };
}
