import { describe, expect, test } from 'vitest';
import { UndoStack } from './undo-stack';
import { WriteTasks } from './write-tasks';
import { SerialQueue } from './serial-queue';

function stack(undo: string[], redo: string[] = []): UndoStack {
  const s = new UndoStack();
  s.undoList = [...undo];
  s.redoList = [...redo];
  return s;
}

describe('UndoStack', () => {
  test('the 101st push drops the oldest, and any push empties redo', () => {
    const s = stack([], ['r']);
    for (let i = 1; i <= 101; i++) s.push(`t${i}`);
    expect(s.undoList).toHaveLength(100);
    expect(s.undoList[0]).toBe('t2');
    expect(s.top()).toBe('t101');
    expect(s.redoList).toEqual([]);
  });

  test.each([
    {
      name: 'takeTo the middle',
      undo: ['a', 'b', 'c', 'd'],
      to: 'b',
      taken: ['d', 'c', 'b'],
      left: ['a'],
      redo: ['x', 'b', 'c', 'd'],
    },
    {
      name: 'takeTo the top',
      undo: ['a', 'b'],
      to: 'b',
      taken: ['b'],
      left: ['a'],
      redo: ['x', 'b'],
    },
    {
      name: 'takeTo the last of a repeated id',
      undo: ['a', 'b', 'a', 'c'],
      to: 'a',
      taken: ['c', 'a'],
      left: ['a', 'b'],
      redo: ['x', 'a', 'c'],
    },
    { name: 'takeTo an absent id', undo: ['a'], to: 'z', taken: [], left: ['a'], redo: ['x'] },
  ])('$name', ({ undo, to, taken, left, redo }) => {
    const s = stack(undo, ['x']);
    expect(s.takeTo(to)).toEqual(taken);
    expect(s.undoList).toEqual(left);
    expect(s.redoList).toEqual(redo);
  });

  test('popUndo and popRedo move one id between the lists; empty lists give nothing', () => {
    const s = stack(['a', 'b']);
    expect(s.isTop('b')).toBe(true);
    expect(s.popUndo()).toBe('b');
    expect(s.isTop('a')).toBe(true);
    expect(s.popRedo()).toBe('b');
    expect(s.undoList).toEqual(['a', 'b']);
    expect(s.popRedo()).toBeUndefined();
    s.clear();
    expect(s.popUndo()).toBeUndefined();
    expect(s.top()).toBeUndefined();
    expect(s.redoList).toEqual([]);
  });
});

test('WriteTasks: registered while running, marked failed on a throw, removed either way', async () => {
  const tasks = new WriteTasks();
  let release!: () => void;
  const running = tasks.run(() => new Promise<void>((resolve) => (release = resolve)));
  expect(tasks.reloadSafe).toBe(false);
  release();
  await running;
  expect(tasks.reloadSafe).toBe(true);
  await expect(tasks.run(() => Promise.reject(new Error('boom')))).rejects.toThrow('boom');
  expect(tasks.reloadSafe).toBe(true);
});

test('SerialQueue runs entries one at a time in arrival order; a failure does not stop it', async () => {
  const queue = new SerialQueue();
  const seen: string[] = [];
  const step = (name: string, fail = false) =>
    queue.run(async () => {
      seen.push(`${name} start`);
      await new Promise((resolve) => setTimeout(resolve, 1));
      seen.push(`${name} end`);
      if (fail) throw new Error(name);
    });
  const a = step('a', true);
  const b = step('b');
  await expect(a).rejects.toThrow('a');
  await b;
  await queue.idle();
  expect(seen).toEqual(['a start', 'a end', 'b start', 'b end']);
});
