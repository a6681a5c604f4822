// The typed core: every page module reaches the WebAssembly core through this object.
//
//   const core = await loadCore();
//   core.records.makeId(Date.now(), crypto.getRandomValues(new Uint8Array(10)));
import { loadCoreCalls } from './core-module';
import { RecordCalls } from './records';
import { RecordModelCalls } from './records-model';
import { SessionCalls } from './session';
import { TimeCalls } from './time';

export { CoreFault } from './core-module';

export interface Core {
  readonly records: RecordCalls;
  readonly recordModel: RecordModelCalls;
  readonly session: SessionCalls;
  readonly time: TimeCalls;
}

export async function loadCore(): Promise<Core> {
  const calls = await loadCoreCalls();
  return { records: new RecordCalls(calls), recordModel: new RecordModelCalls(calls), session: new SessionCalls(calls), time: new TimeCalls(calls) };
}
