// Parses per second of parseEventText and parseQuickAdd inside WebAssembly in Chromium (Debian's
// /usr/bin/chromium through playwright-core), with the same texts as core/time/event_text_bench.cpp.
//
//   node e2e/bench/parse-bench.mjs build-time-wasm/vemo_core.mjs
import { existsSync, readFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { createServer } from 'node:http';
import { chromium } from 'playwright-core';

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
  const result = await page.evaluate(
    async (moduleName) => {
      const { default: createVemoCore } = await import(moduleName);
      const m = await createVemoCore();
      const call = (name, args) => {
        const n = m._malloc(m.lengthBytesUTF8(name) + 1);
        m.stringToUTF8(name, n, m.lengthBytesUTF8(name) + 1);
        const text = JSON.stringify(args);
        const a = m._malloc(m.lengthBytesUTF8(text) + 1);
        m.stringToUTF8(text, a, m.lengthBytesUTF8(text) + 1);
        const r = m._vemo_call(n, a);
        const answer = m.UTF8ToString(r);
        m._vemo_free_result(r);
        m._free(n);
        m._free(a);
        return answer;
      };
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
      const measure = (fn) => {
        let n = 0;
        const started = performance.now();
        while (performance.now() - started < 2000) {
          fn(n);
          n += 1;
        }
        return Math.round(n / ((performance.now() - started) / 1000));
      };
      return {
        parseEventText: measure((i) =>
          call('time.parseEventText', {
            text: events[i % 4],
            today: '2026-02-03',
            defaultDay: '2026-02-03',
            reference: '2026-02-03T10:17:00',
          }),
        ),
        parseQuickAdd: measure((i) =>
          call('time.parseQuickAdd', { text: quick[i % 3], today: '2026-02-03' }),
        ),
      };
    },
    `/${basename(modulePath)}`,
  );
  console.log(
    JSON.stringify({
      unit: 'parses per second (WebAssembly in Chromium, through the call table)',
      ...result,
    }),
  );
} finally {
  await browser.close();
  server.close();
}
