import { expect, test } from 'vitest';
import { OverlayStack } from '../overlay-stack.svelte';
import { ConfirmHost } from './confirm-host.svelte';

function dialog() {
  const stack = new OverlayStack();
  return { stack, confirm: new ConfirmHost(stack.handle('dialog')) };
}

test('the confirming button answers with the input; a blank required input holds it back', async () => {
  const { confirm, stack } = dialog();
  const answer = confirm.ask({
    title: 'Rename',
    input: { label: 'Name', required: true },
    confirm: 'Save',
  });
  expect(stack.has('dialog')).toBe(true);
  confirm.confirm();
  expect(confirm.request).not.toBeNull();
  confirm.value = 'Garden';
  confirm.confirm();
  expect(await answer).toEqual({ ok: true, value: 'Garden' });
  expect(stack.has()).toBe(false);
});

test('Escape (the stack), a second question and the alternative each answer no', async () => {
  const { confirm, stack } = dialog();
  const first = confirm.ask({ title: 'One', confirm: 'OK' });
  const second = confirm.ask({
    title: 'Two',
    confirm: 'OK',
    alt: { label: 'Keep notes', value: 'keep' },
  });
  expect(await first).toEqual({ ok: false });
  confirm.chooseAlternative();
  expect(await second).toEqual({ ok: false, alt: 'keep' });
  const third = confirm.ask({ title: 'Three', confirm: 'OK' });
  stack.closeTop();
  expect(await third).toEqual({ ok: false });
});
