// Replays the shared call fixtures (core/testdata/calls/*.json) against the WebAssembly core;
// the native test suite replays the same files, so the two builds cannot drift apart, and the
// lint step type-checks them against the page's declarations (contract.ts).
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, test } from 'vitest';
import { callNames, type CallName } from './contract';
import { loadCoreCalls } from './core-module';

interface CallCase {
  name: string;
  call: CallName;
  args: never;
  expect: unknown;
}

const folder = fileURLToPath(new URL('../../core/testdata/calls/', import.meta.url));
const files = readdirSync(folder).filter((name) => name.endsWith('.json'));

describe.each(files)('%s', (file) => {
  const cases = JSON.parse(readFileSync(folder + file, 'utf8')) as CallCase[];
  test.each(cases.map((c) => [c.name, c] as const))('%s', async (_name, c) => {
    const core = await loadCoreCalls();
    expect(core.call(c.call, c.args)).toEqual(c.expect);
  });
});

test('the page declares every call the core registers, and no other', async () => {
  const core = await loadCoreCalls();
  expect([...callNames].sort()).toEqual(core.call('calls.names', {}));
});
