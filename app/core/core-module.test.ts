import { expect, test } from 'vitest';
import { CoreFault, loadCore } from './index';
import { loadCoreCalls } from './core-module';

// Misuse the declarations would refuse, as a caller outside the type check could.
async function uncheckedCalls(): Promise<{ call(name: string, args: object): unknown }> {
  return (await loadCoreCalls()) as unknown as { call(name: string, args: object): unknown };
}

test('a misused call is a fault, and the core keeps answering after it', async () => {
  const calls = await uncheckedCalls();
  expect(() => calls.call('noSuchCall', {})).toThrow(CoreFault);
  expect(() => calls.call('records.makeId', { millis: 0 })).toThrow('makeId: missing argument bytes');
  const core = await loadCore();
  expect(core.records.makeId(0, new Uint8Array(10))).toBe('0'.repeat(26));
});

test('text crosses the boundary as UTF-8 both ways', async () => {
  const calls = await uncheckedCalls();
  expect(() => calls.call('Čez Đurđevac – straße', {})).toThrow('unknown call: Čez Đurđevac – straße');
});
