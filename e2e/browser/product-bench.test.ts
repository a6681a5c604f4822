// The product's timings on the 20000-record bench vault in Chromium, by the same page script
// the host benchmark runs in WebKitGTK (e2e/host/product_bench.js): unlock against key
// derivation, one rename against a save's floor, the first event search of a new state and a
// change of week. Also writes the sealed bench vault to build/bench/product-bench-vault.json
// for the host benchmark (run_host_tests.sh --product-bench). Prints medians and ratios; run
// with VEMO_BENCH=1 (it asserts no times).
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import {
  buildBackendHarness,
  loadBackendHarness,
  serveBackendHarness,
} from './support/backend-browser';
import { benchRecords } from './support/bench-vault';
import { startApp, type StartupApp } from './support/startup-app';
import { storedEnvelope } from './support/stored-envelope';

// The harness seals with this passphrase.
const PASSPHRASE = 'correct horse battery staple';
const ROUNDS = 5;
// The waits the host's page scripts share, then the benchmark's own script.
const SCRIPT = ['page_wait.js', 'product_bench.js']
  .map((name) => readFileSync(join(import.meta.dirname, '../host', name), 'utf8'))
  .join('\n');
const VAULT_FILE = join(process.env.VEMO_BUILD_DIR ?? 'build', 'bench/product-bench-vault.json');

let app: StartupApp;
let files: Map<string, Buffer>;

beforeAll(async () => {
  if (!process.env.VEMO_BENCH) return;
  [app, files] = await Promise.all([startApp(), buildBackendHarness()]);
});

afterAll(async () => {
  await app?.close();
});

const median = (times: number[]) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)]!;

test.skipIf(!process.env.VEMO_BENCH)(
  'the product on 20000 records: unlock, a rename, the first search and a week change',
  async () => {
    const context = await app.newContext();
    await serveBackendHarness(context, files);
    const page = await context.newPage();
    await page.goto(`${app.origin}/backend/blank.html`);
    await loadBackendHarness(page);
    await page.evaluate((extra) => window.backendHarness.storeProtected(extra), benchRecords());
    mkdirSync(dirname(VAULT_FILE), { recursive: true });
    writeFileSync(
      VAULT_FILE,
      JSON.stringify({ envelope: await storedEnvelope(page), passphrase: PASSPHRASE }),
    );

    const times: Record<string, number[]> = {};
    const note = (name: string, ms: number) => (times[name] ??= []).push(ms);
    const bench = <T>(call: string): Promise<T> => page.evaluate(`window.productBench.${call}`);
    await page.goto(`${app.origin}/index.html#/calendar/week/2026-03-09`);
    for (let round = 0; round < ROUNDS; round += 1) {
      await page.getByRole('button', { name: 'Unlock your space' }).waitFor();
      await page.evaluate(SCRIPT);
      note('derivation', await bench(`derivation(${JSON.stringify(PASSPHRASE)})`));
      note('unlock', await bench(`unlock(${JSON.stringify(PASSPHRASE)})`));
      note('firstSearch', await bench(`search('Entry 2345', 'Entry 2345')`));
      note('week', await bench(`week('#/calendar/week/2026-03-16', '16.–22. 3. 2026')`));
      note('week', await bench(`week('#/calendar/week/2026-03-09', '9.–15. 3. 2026')`));
      note(
        'rename',
        await bench(`rename('#/calendar/week/2026-03-09', 'b000544', 'Renamed ${round}')`),
      );
      note('searchAfterEdit', await bench(`search('Entry 2346', 'Entry 2346')`));
      note('saveFloor', await bench('saveFloor(5000000)'));
      await page.keyboard.press('Control+Shift+L');
    }
    await page.getByRole('button', { name: 'Unlock your space' }).waitFor();
    await page.evaluate(SCRIPT);
    console.log('engine primitives (Chromium, ms):', JSON.stringify(await bench('primitives()')));
    console.log(
      "one unlock, inside the engine's primitives (Chromium, ms):",
      JSON.stringify(await bench(`traceUnlock(${JSON.stringify(PASSPHRASE)})`)),
    );
    const figures = Object.fromEntries(
      Object.entries(times).map(([name, all]) => [name, median(all)]),
    );
    console.log(
      'product bench (Chromium, ms):',
      JSON.stringify({
        ...figures,
        unlockRatio: figures.unlock! / figures.derivation!,
        saveRatio: figures.rename! / figures.saveFloor!,
      }),
    );
    expect(figures.unlock).toBeGreaterThan(0);
    await context.close();
  },
  600_000,
);
