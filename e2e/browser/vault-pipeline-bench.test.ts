// Unlocking and saving a 20000-record vault in Chromium, each against its floor measured in the
// same page: unlock to a ready state against the key derivation alone, and one edit from
// dispatch to saved against JSON.stringify + AES-GCM + one IndexedDB put of the same document.
// Prints the medians and ratios; run with VEMO_BENCH=1 (it asserts no times).
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import {
  buildBackendHarness,
  loadBackendHarness,
  serveBackendHarness,
} from './support/backend-browser';
import type { BackendHarness } from './support/backend-harness';
import { startVaultBrowser, type VaultBrowser } from './support/vault-browser';

// Beside the 19 baseline records, just under the 5 MiB a vault may hold.
const RECORDS = 20000 - 19;

let vaultBrowser: VaultBrowser;
let context: BrowserContext;
let page: Page;

beforeAll(async () => {
  if (!process.env.VEMO_BENCH) return;
  let files: Map<string, Buffer>;
  [vaultBrowser, files] = await Promise.all([startVaultBrowser(), buildBackendHarness()]);
  context = await vaultBrowser.newContext();
  await serveBackendHarness(context, files);
  page = await vaultBrowser.openPage(context);
  await loadBackendHarness(page);
});

afterAll(async () => {
  await vaultBrowser?.close();
});

function median(times: number[]): number {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)]!;
}

test.skipIf(!process.env.VEMO_BENCH)(
  'unlock and one saved edit on a 20000-record vault',
  async () => {
    const todos = Array.from({ length: RECORDS }, (_, i) => ({
      id: `todo:bench${String(i).padStart(6, '0')}`,
      type: 'item',
      slug: `bench-${i}`,
      title: `Order ${i}`,
      aliases: [],
      archived: null,
      created: '2026-03-01T09:00:00',
      updated: '2026-03-01T09:00:00',
      createdBy: 'kalo@mac',
      updatedBy: 'kalo@mac',
      task: { status: 'todo', done: null },
    }));
    await page.evaluate((extra) => window.backendHarness.open(extra), todos);

    const unlock: Awaited<ReturnType<BackendHarness['timeUnlock']>>[] = [];
    for (let i = 0; i < 7; i++)
      unlock.push(await page.evaluate(() => window.backendHarness.timeUnlock()));
    const saves: number[] = [];
    const floors: number[] = [];
    for (let i = 0; i < 9; i++) {
      const id = todos[i]!.id;
      saves.push(
        await page.evaluate(async (id) => {
          const start = performance.now();
          const tx = await window.backendHarness.write('todo.toggle', { id });
          if (!tx) throw new Error('the edit did not apply');
          return performance.now() - start;
        }, id),
      );
      floors.push(await page.evaluate(() => window.backendHarness.timeSaveFloor()));
    }
    const result = {
      unlockMs: median(unlock.map((u) => u.unlockMs)),
      deriveMs: median(unlock.map((u) => u.deriveMs)),
      saveMs: median(saves),
      saveFloorMs: median(floors),
    };
    // Where the unlock's time goes, step by step (medians).
    const steps = Object.fromEntries(
      Object.keys(unlock[0]!.steps).map((step) => [
        step,
        median(unlock.map((u) => u.steps[step as keyof typeof u.steps])),
      ]),
    );
    console.log(
      JSON.stringify({
        ...result,
        unlockRatio: result.unlockMs / result.deriveMs,
        saveRatio: result.saveMs / result.saveFloorMs,
        unlockSteps: steps,
      }),
    );
    expect(result.saveMs).toBeGreaterThan(0);
  },
);
