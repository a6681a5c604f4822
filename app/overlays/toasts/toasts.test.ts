import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { AppStore } from '../../backend/app-store.svelte';
import { UndoStack } from '../../backend/undo-stack';
import { toastRuns } from './toast-text';
import { canUndo, undoFromToast } from './toast-undo.svelte';
import { Toasts } from './toasts.svelte';

let toasts: Toasts;

beforeEach(() => {
  vi.useFakeTimers();
  toasts = new Toasts();
});

afterEach(() => {
  toasts.clear();
  vi.useRealTimers();
});

const texts = () => toasts.list.map((toast) => toast.text);

describe('the stack', () => {
  test('a fourth toast pushes out the oldest and keeps its own six seconds', () => {
    for (const text of ['one', 'two', 'three']) toasts.show(text);
    vi.advanceTimersByTime(3000);
    const fourth = toasts.show('four');
    expect(texts()).toEqual(['two', 'three', 'four']);
    expect(fourth).toBe(4);
    // The first three expire together at 6 s; the fourth outlives them.
    vi.advanceTimersByTime(3000);
    expect(texts()).toEqual(['four']);
    vi.advanceTimersByTime(3000);
    expect(texts()).toEqual([]);
  });

  test.each([
    { ms: undefined, life: 6000 },
    { ms: 2000, life: 2000 },
  ])('a toast shown with ms $ms leaves after $life ms', ({ ms, life }) => {
    toasts.show('Saved', { ms });
    vi.advanceTimersByTime(life - 1);
    expect(texts()).toEqual(['Saved']);
    vi.advanceTimersByTime(1);
    expect(texts()).toEqual([]);
  });

  test('the name is kept only when the text contains it', () => {
    toasts.show('Moved Lunch', { name: 'Lunch' });
    toasts.show('Moved Lunch', { name: 'Dinner' });
    expect(toasts.list.map((toast) => toast.name)).toEqual(['Lunch', undefined]);
  });
});

describe('pausing', () => {
  // Paused at `pausedAt` ms into a 6 s life, held for a long while, then resumed.
  test.each([
    { pausedAt: 1000, left: 5000 },
    { pausedAt: 5500, left: 800 },
    { pausedAt: 5999, left: 800 },
  ])('paused at $pausedAt ms it has $left ms left once resumed', ({ pausedAt, left }) => {
    const id = toasts.show('Saved');
    vi.advanceTimersByTime(pausedAt);
    toasts.pause(id);
    vi.advanceTimersByTime(60_000);
    expect(texts()).toEqual(['Saved']);
    toasts.resume(id);
    vi.advanceTimersByTime(left - 1);
    expect(texts()).toEqual(['Saved']);
    vi.advanceTimersByTime(1);
    expect(texts()).toEqual([]);
  });

  test('a second pause or resume changes nothing', () => {
    const id = toasts.show('Saved');
    vi.advanceTimersByTime(2000);
    toasts.pause(id);
    vi.advanceTimersByTime(2000);
    toasts.pause(id);
    toasts.resume(id);
    vi.advanceTimersByTime(1000);
    toasts.resume(id);
    vi.advanceTimersByTime(2999);
    expect(texts()).toEqual(['Saved']);
    vi.advanceTimersByTime(1);
    expect(texts()).toEqual([]);
  });
});

describe('buttons', () => {
  test('the action runs, then the toast leaves', () => {
    const seen: string[][] = [];
    const id = toasts.show('Draft discarded', {
      action: { label: 'Undo', run: () => seen.push(texts()) },
    });
    toasts.runAction(id);
    expect(seen).toEqual([['Draft discarded']]);
    expect(texts()).toEqual([]);
  });

  test('Undo is enabled only while its change is the latest, and undoes that change', () => {
    const stack = new UndoStack();
    const store = new AppStore();
    stack.push('tx-a');
    const a = toasts.show('Done · Task a', { undoTx: 'tx-a' });
    expect(canUndo('tx-a', stack, store)).toBe(true);
    stack.push('tx-b');
    toasts.show('Done · Task b', { undoTx: 'tx-b' });
    expect(canUndo('tx-a', stack, store)).toBe(false);
    expect(canUndo('tx-b', stack, store)).toBe(true);

    const undone: string[] = [];
    undoFromToast(toasts, a, 'tx-a', async (txId) => void undone.push(txId));
    expect(undone).toEqual(['tx-a']);
    expect(texts()).toEqual(['Done · Task b']);
  });
});

test.each([
  { text: 'Moved Lunch to 3. 2.', name: 'Lunch', runs: ['Moved ', 'Lunch', ' to 3. 2.'] },
  { text: 'Lunch moved', name: 'Lunch', runs: ['', 'Lunch', ' moved'] },
  { text: 'Saved', name: undefined, runs: ['Saved', '', ''] },
  { text: 'Saved', name: 'Lunch', runs: ['Saved', '', ''] },
])('"$text" with the name $name reads as $runs', ({ text, name, runs }) => {
  expect(toastRuns(text, name)).toEqual(runs);
});
