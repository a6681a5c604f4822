import { expect, test } from 'vitest';
import { OverlayStack } from './overlay-stack.svelte';

test('Escape closes the highest rank first, among equals the latest, then nothing', () => {
  const stack = new OverlayStack();
  const closed: string[] = [];
  stack.register(() => closed.push('older banner'), 'banner');
  stack.register(() => closed.push('newer banner'), 'banner');
  stack.register(() => closed.push('sheet'), 'sheet');
  const menu = stack.handle('menu');
  menu.open(() => closed.push('menu'));
  menu.open(() => closed.push('second menu'));
  expect(stack.size).toBe(4);
  while (stack.closeTop());
  expect(closed).toEqual(['second menu', 'sheet', 'newer banner', 'older banner']);
  expect(menu.isOpen).toBe(false);
  expect(stack.closeTop()).toBe(false);
});

test('a released handle leaves the stack without closing', () => {
  const stack = new OverlayStack();
  const picker = stack.handle('picker');
  let closed = false;
  picker.open(() => (closed = true));
  expect(stack.has('picker')).toBe(true);
  picker.release();
  expect(stack.has()).toBe(false);
  expect(closed).toBe(false);
});
