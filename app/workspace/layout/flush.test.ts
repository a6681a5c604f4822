import { expect, test } from 'vitest';
import { WriteTasks } from '../../backend/write-tasks';
import { EDIT_FAILED, EDIT_STILL_SAVING, flushWorkspace, type FlushParts } from './flush';

function parts(overrides: Partial<FlushParts> = {}): FlushParts & { steps: string[] } {
  const steps: string[] = [];
  return {
    steps,
    blur: () => steps.push('blur'),
    panes: { flush: () => steps.push('panes') },
    hooks: [async () => void steps.push('hook')],
    writes: new WriteTasks(),
    backend: { idle: async () => void steps.push('idle') },
    saveError: () => '',
    ...overrides,
  };
}

test('the steps run in order and a clean flush resolves', async () => {
  const flush = parts();
  await flushWorkspace(flush);
  expect(flush.steps).toEqual(['blur', 'panes', 'hook', 'idle']);
});

test('an edit that fails while the flush waits fails it with the draft message', async () => {
  const writes = new WriteTasks();
  let refuse = () => {};
  const failing = writes.run(
    (markFailed) =>
      new Promise<void>((resolve) => {
        refuse = () => {
          markFailed();
          resolve();
        };
      }),
  );
  const flushing = flushWorkspace(parts({ writes }));
  refuse();
  await expect(flushing).rejects.toThrow(EDIT_FAILED);
  await failing;
});

test('edits still in flight after ten rounds, or a save error showing, fail the flush', async () => {
  const busy = { reloadSafe: false, waitForRunning: async () => true };
  await expect(flushWorkspace(parts({ writes: busy }))).rejects.toThrow(EDIT_STILL_SAVING);
  const full = 'Vault is full. Export a backup before removing items.';
  await expect(flushWorkspace(parts({ saveError: () => full }))).rejects.toThrow(full);
});
