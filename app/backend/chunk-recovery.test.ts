import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { RELOAD_CHECK_MS } from './chunk-recovery';

// Each test loads the recovery afresh: it keeps whether a check is running in its module.
async function fresh() {
  vi.resetModules();
  const [{ chunkFailed }, { appStore }, { writeTasks }] = await Promise.all([
    import('./chunk-recovery'),
    import('./app-store.svelte'),
    import('./write-tasks'),
  ]);
  return { chunkFailed, appStore, writeTasks };
}

let historyState: unknown;
const reload = vi.fn();
// Every image the page asks for, answered as `answers` says once the request has left.
const probes: string[] = [];
let answers = true;
class FakeImage {
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  set src(address: string) {
    probes.push(address);
    queueMicrotask(() => (answers ? this.onload?.() : this.onerror?.()));
  }
}

beforeEach(() => {
  vi.useFakeTimers();
  historyState = null;
  reload.mockReset();
  probes.length = 0;
  answers = true;
  vi.stubGlobal('location', { href: 'vemo://localhost/index.html#/calendar', reload });
  vi.stubGlobal('history', {
    get state() {
      return historyState;
    },
    replaceState: (state: unknown) => (historyState = state),
  });
  vi.stubGlobal('navigator', { onLine: true });
  vi.stubGlobal('document', { activeElement: null });
  vi.stubGlobal('HTMLElement', class {});
  vi.stubGlobal('Image', FakeImage);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

test("reloads once, after a fresh answer from the page's origin, when no write is running, and marks the history", async () => {
  const { chunkFailed, appStore, writeTasks } = await fresh();
  let finish!: () => void;
  const running = writeTasks.run(() => new Promise<void>((resolve) => (finish = resolve)));
  chunkFailed();
  chunkFailed();
  expect(appStore.chunkFailed).toBe(true);

  await vi.advanceTimersByTimeAsync(RELOAD_CHECK_MS * 2);
  expect(probes).toEqual([]);

  finish();
  await running;
  await vi.advanceTimersByTimeAsync(RELOAD_CHECK_MS);
  expect(probes).toHaveLength(1);
  expect(probes[0]).toMatch(/^vemo:\/\/localhost\/brand\/icon-16\.png\?reload-check=\d+$/);
  expect(reload).toHaveBeenCalledTimes(1);
  expect(historyState).toEqual({ plumeChunkReload: true });

  await vi.advanceTimersByTimeAsync(RELOAD_CHECK_MS * 3);
  expect(reload).toHaveBeenCalledTimes(1);
});

test('a page already reloaded for this reason, or one that does not answer, is not reloaded', async () => {
  historyState = { plumeChunkReload: true };
  const first = await fresh();
  first.chunkFailed();
  await vi.advanceTimersByTimeAsync(RELOAD_CHECK_MS * 2);
  expect(probes).toEqual([]);

  historyState = null;
  answers = false;
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  const second = await fresh();
  second.chunkFailed();
  await vi.advanceTimersByTimeAsync(RELOAD_CHECK_MS * 2);
  expect(probes).toHaveLength(2);
  expect(reload).not.toHaveBeenCalled();
});

test('a write whose module cannot be loaded returns nothing, ends its task and starts the recovery', async () => {
  vi.doMock('./dispatcher', () => {
    throw new Error('Failed to fetch dynamically imported module');
  });
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const { appStore, writeTasks } = await fresh();
  const { write, undoLast } = await import('./write');
  expect(await write('todo.toggle', { id: 'todo:a' })).toBeUndefined();
  await undoLast();
  expect(appStore.chunkFailed).toBe(true);
  expect(writeTasks.reloadSafe).toBe(true);
  await vi.advanceTimersByTimeAsync(RELOAD_CHECK_MS);
  expect(reload).toHaveBeenCalledTimes(1);
  vi.doUnmock('./dispatcher');
});
