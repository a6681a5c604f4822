import { expect, test } from 'vitest';
import type { OpError, OpResult } from '../../../core/session';
import type { Write } from '../../../backend/write';
import { CalendarsPanelState, CREATE_FAILED } from './calendars-panel.svelte';

// A write that waits until released, then succeeds or fails with a message.
function pendingWrite() {
  const calls: { op: string; args: Record<string, unknown> }[] = [];
  let finish: (error?: string) => void = () => undefined;
  const write: Write = (op, args, options) => {
    calls.push({ op, args: args ?? {} });
    return new Promise<OpResult | undefined>((resolve) => {
      finish = (error) => {
        if (error === undefined) return resolve({ txId: 't' } as OpResult);
        options?.onError?.({ name: 'OpError', code: 'invalid', message: error } as OpError);
        resolve(undefined);
      };
    });
  };
  return { write, calls, finish: (error?: string) => finish(error) };
}

test('one change at a time; a failure lands on the error line and the next start clears it', async () => {
  const { write, calls, finish } = pendingWrite();
  const panel = new CalendarsPanelState(write, () => 'x');
  const first = panel.setVisible('Work', false);
  expect(await panel.showOnly('Work')).toBe(false); // ignored while the first runs
  finish('Calendar not found.');
  expect(await first).toBe(false);
  expect(panel.error).toBe('Calendar not found.');
  const second = panel.makeDefault('Work');
  expect(panel.error).toBe('');
  finish();
  expect(await second).toBe(true);
  expect(calls.map((call) => call.args)).toEqual([
    { id: 'Work', visible: false },
    { id: 'Work', makeDefault: true },
  ]);
});

test('a new calendar gets a local id and a trimmed name; its failure stays in the dialog', async () => {
  const { write, calls, finish } = pendingWrite();
  const panel = new CalendarsPanelState(write, () => '01abc');
  let dialogError = '';
  const created = panel.create('  Garden ', 'green', (message) => (dialogError = message));
  finish('');
  expect(await created).toBe(false);
  expect(dialogError).toBe(CREATE_FAILED);
  expect(panel.error).toBe('');
  expect(calls[0]).toEqual({
    op: 'calendar.local.create',
    args: { id: 'local-01abc', name: 'Garden', color: 'green' },
  });
  expect(await panel.create('   ', 'green', () => undefined)).toBe(false);
  expect(calls).toHaveLength(1);
});
