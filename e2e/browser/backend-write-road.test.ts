// The write road in Chromium over the real sealing and compare-and-swap storage: a change is
// sealed and stored and survives a reload; a second page's change loses the race with the
// conflict message and leaves that page's state as it was.
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test } from 'vitest';
import {
  buildBackendHarness,
  loadBackendHarness,
  serveBackendHarness,
} from './support/backend-browser';
import { startVaultBrowser, type VaultBrowser } from './support/vault-browser';

const CONFLICT = 'Another window changed this vault. Lock and unlock to reload it.';
const TODOS = ['todo:a', 'todo:b'].map((id) => ({
  id,
  type: 'item',
  slug: id.slice(5),
  title: `Task ${id.slice(5)}`,
  aliases: [],
  archived: null,
  created: '2026-03-01T09:00:00',
  updated: '2026-03-01T09:00:00',
  createdBy: 'kalo@mac',
  updatedBy: 'kalo@mac',
  task: { status: 'todo', done: null },
}));

let vaultBrowser: VaultBrowser;
let harnessFiles: Map<string, Buffer>;
let context: BrowserContext;

beforeAll(async () => {
  [vaultBrowser, harnessFiles] = await Promise.all([startVaultBrowser(), buildBackendHarness()]);
});

afterAll(async () => {
  await vaultBrowser?.close();
});

beforeEach(async () => {
  context = await vaultBrowser.newContext();
  await serveBackendHarness(context, harnessFiles);
});

afterEach(async () => {
  await context?.close();
});

async function openPage(): Promise<Page> {
  const page = await vaultBrowser.openPage(context);
  await loadBackendHarness(page);
  return page;
}

function taskStatus(page: Page, id: string): Promise<unknown> {
  return page.evaluate(
    async (id) => ((await window.backendHarness.record(id))?.task as { status: string }).status,
    id,
  );
}

test('a change is sealed, stored and survives a reload; undo is stored too', async () => {
  const page = await openPage();
  expect(await page.evaluate((todos) => window.backendHarness.open(todos), TODOS)).toBe(0);
  await page.evaluate(() => window.backendHarness.write('todo.toggle', { id: 'todo:a' }));
  await page.evaluate(() => window.backendHarness.write('todo.toggle', { id: 'todo:b' }));
  await page.evaluate(() => window.backendHarness.undo());
  expect(await page.evaluate(() => window.backendHarness.toasts())).toEqual([
    'Done · Task a',
    'Done · Task b',
    'Undone: Done · Task b',
  ]);

  await page.reload();
  await loadBackendHarness(page);
  expect(await page.evaluate(() => window.backendHarness.open())).toBe(3);
  expect(await taskStatus(page, 'todo:a')).toBe('done');
  expect(await taskStatus(page, 'todo:b')).toBe('todo');
});

test('a second page’s change fails with the conflict message and leaves its state unchanged', async () => {
  const first = await openPage();
  await first.evaluate((todos) => window.backendHarness.open(todos), TODOS);
  const second = await openPage();
  await second.evaluate(() => window.backendHarness.open());

  expect(
    await first.evaluate(() => window.backendHarness.write('todo.toggle', { id: 'todo:a' })),
  ).toBeDefined();
  expect(
    await second.evaluate(() => window.backendHarness.write('todo.toggle', { id: 'todo:b' })),
  ).toBeUndefined();
  expect(await second.evaluate(() => window.backendHarness.toasts())).toEqual([
    `error: ${CONFLICT}`,
  ]);
  expect(await second.evaluate(() => window.backendHarness.rev())).toBe(0);
  expect(await taskStatus(second, 'todo:b')).toBe('todo');

  // The first page goes on writing; what is stored is its vault.
  await first.evaluate(() => window.backendHarness.write('todo.toggle', { id: 'todo:b' }));
  const third = await openPage();
  expect(await third.evaluate(() => window.backendHarness.open())).toBe(2);
  expect(await taskStatus(third, 'todo:a')).toBe('done');
});

test('a toast’s Undo is enabled only while its change is the latest, and undoes that change', async () => {
  const page = await openPage();
  await page.evaluate((todos) => window.backendHarness.open(todos), TODOS);
  await page.evaluate(() => window.backendHarness.showToasts());
  await page.evaluate(() => window.backendHarness.write('todo.toggle', { id: 'todo:a' }));
  const undoA = page.locator('.toast', { hasText: 'Task a' }).getByRole('button', { name: /Undo/ });
  await expect.poll(() => undoA.isEnabled()).toBe(true);

  await page.evaluate(() => window.backendHarness.write('todo.toggle', { id: 'todo:b' }));
  await expect.poll(() => undoA.isEnabled()).toBe(false);
  await page.locator('.toast', { hasText: 'Task b' }).getByRole('button', { name: /Undo/ }).click();
  await expect.poll(() => taskStatus(page, 'todo:b')).toBe('todo');
  await expect
    .poll(() => page.locator('.toast').allInnerTexts())
    .toEqual([expect.stringContaining('Task a'), expect.stringContaining('Undone: Done · Task b')]);
  // Task a is the latest again, so its Undo comes back.
  await expect.poll(() => undoA.isEnabled()).toBe(true);
  expect(await taskStatus(page, 'todo:a')).toBe('done');
});
