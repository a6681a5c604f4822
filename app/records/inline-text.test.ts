import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { WriteTasks } from '../backend/write-tasks';
import {
  BLUR_COMMIT_MS,
  COMMIT_FAILED,
  InlineTextState,
  NAME_EMPTY,
  type CommitCallback,
} from './inline-text.svelte';

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

function editor(answer: CommitCallback = () => undefined, value = 'Lunch') {
  const ground = { value, locked: '' };
  const oncommit = vi.fn(answer);
  const writes = new WriteTasks();
  const state = new InlineTextState({
    value: () => ground.value,
    oncommit: () => oncommit,
    locked: () => ground.locked,
    writes,
    schedule: (run, ms) => {
      const timer = setTimeout(run, ms);
      return () => clearTimeout(timer);
    },
  });
  return { state, oncommit, writes, ground };
}

test.each([
  ['   \n ', NAME_EMPTY, true],
  ['  Lunch  ', '', false],
])('committing %j: error %j, still editing %s, nothing run', async (draft, error, editing) => {
  const { state, oncommit } = editor();
  state.start();
  state.draft = draft;
  await state.commit();
  expect(state.error).toBe(error);
  expect(state.editing).toBe(editing);
  expect(oncommit).not.toHaveBeenCalled();
});

test('a new name runs the callback with white space collapsed; success ends editing', async () => {
  const { state, oncommit } = editor();
  state.start();
  expect(state.draft).toBe('Lunch');
  state.draft = '  Team   lunch ';
  await state.commit();
  expect(oncommit).toHaveBeenCalledWith('Team lunch');
  expect(state.editing).toBe(false);
});

test('an error with a hint offers it; using the hint commits it', async () => {
  const { state, oncommit } = editor((text) =>
    text === 'Plan' ? { error: 'Plan already exists', hint: 'Plan 2' } : undefined,
  );
  state.start();
  state.draft = 'Plan';
  await state.commit();
  expect([state.error, state.hint, state.editing]).toEqual(['Plan already exists', 'Plan 2', true]);
  await state.useHint();
  expect(oncommit).toHaveBeenLastCalledWith('Plan 2');
  expect([state.error, state.editing]).toEqual(['', false]);
});

test('a callback that fails keeps the draft with the failure text', async () => {
  const { state } = editor(() => Promise.reject(new Error('storage gone')));
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  state.start();
  state.draft = 'Dinner';
  await state.commit();
  expect([state.error, state.draft, state.editing]).toEqual([COMMIT_FAILED, 'Dinner', true]);
});

test('leaving the field commits after the pause, and the writes wait for it', async () => {
  const { state, oncommit, writes } = editor();
  state.start();
  state.draft = 'Dinner';
  state.blurred(false, () => false);
  expect(writes.reloadSafe).toBe(false);
  await vi.advanceTimersByTimeAsync(BLUR_COMMIT_MS - 1);
  expect(oncommit).not.toHaveBeenCalled();
  await vi.advanceTimersByTimeAsync(1);
  expect(oncommit).toHaveBeenCalledWith('Dinner');
  expect(writes.reloadSafe).toBe(true);
  expect(state.editing).toBe(false);
});

test('focus back in the field, an overlay over it, or the editor going away: no commit', async () => {
  const back = editor();
  back.state.start();
  back.state.draft = 'Dinner';
  back.state.blurred(false, () => true);
  await vi.advanceTimersByTimeAsync(BLUR_COMMIT_MS);
  expect([back.oncommit.mock.calls.length, back.state.editing]).toEqual([0, true]);

  const covered = editor();
  covered.state.start();
  covered.state.draft = 'Dinner';
  covered.state.blurred(true, () => false);
  expect(covered.writes.reloadSafe).toBe(true);

  const gone = editor();
  gone.state.start();
  gone.state.draft = 'Dinner';
  gone.state.blurred(false, () => false);
  gone.state.dispose();
  await vi.advanceTimersByTimeAsync(0);
  expect(gone.writes.reloadSafe).toBe(true);
  await vi.advanceTimersByTimeAsync(BLUR_COMMIT_MS);
  expect(gone.oncommit).not.toHaveBeenCalled();
});

test('a value changed under the edit refuses the commit and keeps the draft; a lock stops editing', async () => {
  const { state, oncommit, ground } = editor();
  state.start();
  state.draft = 'Dinner';
  ground.value = 'Brunch';
  await state.commit();
  expect(oncommit).not.toHaveBeenCalled();
  expect([state.draft, state.editing]).toEqual(['Dinner', true]);
  // Measured again from what holds now, the next commit runs.
  await state.commit();
  expect(oncommit).toHaveBeenCalledWith('Dinner');

  ground.locked = 'Events from Google Calendar are changed there.';
  expect(state.start()).toBe(false);
});

test('Escape puts the value back and clears the error', async () => {
  const { state } = editor();
  state.start();
  state.draft = ' ';
  await state.commit();
  state.cancel();
  expect([state.draft, state.error, state.editing]).toEqual(['Lunch', '', false]);
});
