// Parses per second of parseEventText and parseQuickAdd inside WebAssembly in Chromium (Debian's
// /usr/bin/chromium through playwright-core), through the call path the page takes (arguments as
// JSON text in, the answer's text out and parsed), with the same texts and arguments as
// core/time/event_text_bench.cpp. Compare the figures with that file's *Call benchmarks, which
// go through the same call table natively (BM_ParseEventText and BM_ParseQuickAdd time the
// parsers alone):
//
//   node e2e/bench/parse-bench.mjs build/wasm/vemo_core.mjs
//   build/core/vemo_core_bench --benchmark_filter='Parse(EventText|QuickAdd)'
//
// Chromium first runs a module on its baseline compiler and moves hot functions to the optimising
// one while they run, so every parser is warmed up before it is timed; the rounds then alternate
// between the parsers and the median round is reported, so a busy machine slows both alike.
import { existsSync, readFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { createServer } from 'node:http';
import { chromium } from 'playwright-core';
import { defineBenchCore } from './bench-page.mjs';

const modulePath = process.argv[2] ?? 'build/wasm/vemo_core.mjs';
const moduleFolder = dirname(modulePath);

// The module resolves its own URL (and any file beside it), so the build folder is served from a
// real origin.
const types = { '.mjs': 'text/javascript', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const file = join(moduleFolder, basename(new URL(request.url, 'http://x').pathname));
  const type = types[file.slice(file.lastIndexOf('.'))];
  if (request.url !== '/' && type && existsSync(file)) {
    response.writeHead(200, { 'content-type': type });
    response.end(readFileSync(file));
  } else {
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end('<!doctype html><title>bench</title>');
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${origin}/`);
  await page.addScriptTag({ content: `(${defineBenchCore})();` });
  const result = await page.evaluate(
    async ({ loaderName, bytesName }) => {
      // The loader fetches nothing: the bytes come from their own script, as in the page.
      const { default: createVemoCore } = await import(loaderName);
      const { default: wasmBase64 } = await import(bytesName);
      const wasmBinary = Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0));
      // As app/core/core-module.ts calls the module.
      const { callValue: call } = await globalThis.openBenchCore(() =>
        createVemoCore({ wasmBinary }),
      );
      const events = [
        'drinks in 2 days at 7pm',
        'Dentist tomorrow at 14:30 for 45 min at Main Street 5',
        'team day all day next fri',
        'standup every week remind 10m before',
      ];
      const quick = [
        'Call Ana tomorrow 14:00 for 1h #site @bobby remind 15 min before',
        'walk 9:00 9:30',
        'note: hello tomorrow #site',
      ];
      const parsers = {
        parseEventText: (i) =>
          call('time.parseEventText', {
            text: events[i % 4],
            today: '2026-02-03',
            defaultDay: '2026-02-03',
            reference: '2026-02-03T10:17:00',
          }),
        parseQuickAdd: (i) =>
          call('time.parseQuickAdd', { text: quick[i % 3], today: '2026-02-03' }),
      };
      const perSecond = (fn, ms) => {
        let n = 0;
        const started = performance.now();
        while (performance.now() - started < ms) {
          fn(n);
          n += 1;
        }
        return n / ((performance.now() - started) / 1000);
      };
      for (const fn of Object.values(parsers)) perSecond(fn, 1000);
      const rounds = Object.fromEntries(Object.keys(parsers).map((name) => [name, []]));
      for (let round = 0; round < 7; round++) {
        for (const [name, fn] of Object.entries(parsers)) rounds[name].push(perSecond(fn, 300));
      }
      const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
      return Object.fromEntries(
        Object.entries(rounds).map(([name, values]) => [name, Math.round(median(values))]),
      );
    },
    {
      loaderName: `/${basename(modulePath)}`,
      bytesName: `/${basename(modulePath).replace(/\.mjs$/, '_wasm.mjs')}`,
    },
  );
  console.log(
    JSON.stringify({
      unit: 'parses per second (WebAssembly in Chromium, through the call path of the page)',
      ...result,
    }),
  );
} finally {
  await browser.close();
  server.close();
}
