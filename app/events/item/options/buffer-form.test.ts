import { expect, test } from 'vitest';
import type { ToastOptions } from '../../../overlays/toasts/toasts.svelte';
import { openVault, storedEvent, type TestVault } from '../reminders/vault-testing';
import { BufferForm, BUFFERS_SAVED } from './buffer-form.svelte';

const ID = 'item:standup';
const BAD_MINUTES = 'Choose whole buffer minutes from 0 to 240.';

async function formOver(buffer?: Record<string, unknown>) {
  const vault = await openVault([
    storedEvent(
      'standup',
      { start: '2026-02-05T10:00:00', end: '2026-02-05T11:00:00' },
      buffer ? { plumeBuffer: buffer } : {},
    ),
  ]);
  const toasts: { text: string; options?: ToastOptions }[] = [];
  const form = new BufferForm(
    { id: () => ID, write: vault.write, toast: (text, options) => toasts.push({ text, options }) },
    vault.record(ID).plumeBuffer,
  );
  return { vault, form, toasts, stored: () => vault.record(ID).plumeBuffer };
}

function undoLast(vault: TestVault, txId: string) {
  return vault.write('undo', { txId });
}

test('nothing changed: nothing to save, and the flush passes without a write', async () => {
  const { vault, form } = await formOver();
  expect(form.changed).toBe(false);
  expect(form.canSave).toBe(false);
  form.before = 10;
  form.before = 0;
  expect(form.changed).toBe(false);
  await form.flush();
  expect(vault.calls).toEqual([]);
});

test('a save is checked against the buffer as read, then the form starts from what it saved', async () => {
  const { vault, form, toasts, stored } = await formOver({ before: 5, after: 10 });
  form.before = 15;
  expect(form.canSave).toBe(true);
  expect(await form.save()).toBe(true);
  expect(vault.calls[0]).toEqual({
    op: 'event.buffer.set',
    args: { id: ID, expected: '{"before":5,"after":10}', buffer: { before: 15, after: 10 } },
  });
  expect(stored()).toEqual({ before: 15, after: 10 });
  expect(toasts).toEqual([{ text: BUFFERS_SAVED, options: { undoTx: expect.any(String) } }]);
  expect(form.changed).toBe(false);
  // The next save expects what the first one stored.
  form.after = 0;
  expect(await form.save()).toBe(true);
  expect(stored()).toEqual({ before: 15, after: 0 });
});

test.each<[string, number | null, number | null, boolean]>([
  ['both ends of the range', 0, 240, true],
  ['past the top', 241, 0, false],
  ['below zero', 0, -1, false],
  ['a part of a minute', 7.5, 0, false],
  ['a cleared field', null, 30, false],
])('bounds: %s', async (_, before, after, accepted) => {
  const { form, stored } = await formOver({ before: 1, after: 1 });
  form.before = before;
  form.after = after;
  expect(await form.save()).toBe(accepted);
  if (accepted) {
    expect(stored()).toEqual({ before, after });
    return;
  }
  expect(form.error).toBe(BAD_MINUTES);
  expect(stored()).toEqual({ before: 1, after: 1 });
  // The workspace's flush stops on the same words, and the values stay for the user to mend.
  await expect(form.flush()).rejects.toThrow(BAD_MINUTES);
  expect([form.before, form.after]).toEqual([before, after]);
});

test('a clean form follows an Undo; unsaved values refuse to overwrite a change made meanwhile', async () => {
  const { vault, form, toasts, stored } = await formOver();
  form.before = 20;
  await form.save();
  await undoLast(vault, toasts[0]!.options!.undoTx!);
  expect(stored()).toBeUndefined();
  form.sync(stored());
  expect([form.before, form.after, form.changed]).toEqual([0, 0, false]);

  // Someone else stores a buffer while this form holds unsaved values.
  form.after = 45;
  await vault.write('event.buffer.set', {
    id: ID,
    expected: '{"before":0,"after":0}',
    buffer: { before: 30, after: 0 },
  });
  form.sync(stored());
  expect(form.after).toBe(45);
  await expect(form.flush()).rejects.toThrow('Buffers changed. Reopen the event.');
  expect(stored()).toEqual({ before: 30, after: 0 });
});
