// One Chromium page holding a benchmark module (from build-bench-module.sh), for the benchmark
// scripts: `runInBenchPage(usage, fn)` runs `fn` in the page, where `globalThis.openBenchCore()`
// gives the module and its call path as app/core/core-module.ts has it, and prints the answer.
//
//   await runInBenchPage('calendar-search-bench.mjs', async () => {
//     const { call, callView, module } = await globalThis.openBenchCore();
//     …
//   });
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';

// Runs in the page (and is put there as its source text, so it names nothing outside itself).
// `openBenchCore(create)` makes the module with `create` (the bench module's global factory by
// default). `callValue` is the page's plain call (the answer's value); `callView` hands the
// output bytes over as a view of module memory (valid until the next call), `call` copies them
// out.
export function defineBenchCore() {
  globalThis.openBenchCore = async (create = () => globalThis.createVemoCore()) => {
    const module = await create();
    const copyIn = (text) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const pointer = module._malloc(size);
      module.stringToUTF8(text, pointer, size);
      return pointer;
    };
    const callValue = (name, args) => {
      const namePointer = copyIn(name);
      const argsPointer = copyIn(JSON.stringify(args));
      const answerPointer = module._vemo_call(namePointer, argsPointer);
      const answer = JSON.parse(module.UTF8ToString(answerPointer));
      module._vemo_free_result(answerPointer);
      module._free(namePointer);
      module._free(argsPointer);
      if ('fault' in answer) throw new Error(answer.fault);
      return answer.value;
    };
    const callView = (name, args, input) => {
      if (input) module.HEAPU8.set(input, module._vemo_bytes_in(input.length));
      const value = callValue(name, args);
      const size = module._vemo_bytes_out_size();
      const pointer = module._vemo_bytes_out();
      return { value, bytes: size ? module.HEAPU8.subarray(pointer, pointer + size) : undefined };
    };
    const call = (name, args, input) => {
      const { value, bytes } = callView(name, args, input);
      const copy = bytes?.slice();
      module._vemo_bytes_clear();
      return { value, bytes: copy };
    };
    return { module, copyIn, call, callView, callValue };
  };
}

export async function runInBenchPage(script, fn) {
  const modulePath = process.argv[2];
  if (!modulePath) {
    console.error(`usage: node e2e/bench/${script} BENCH_MODULE.js`);
    process.exit(2);
  }
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--js-flags=--expose-gc'],
  });
  try {
    const page = await browser.newPage();
    // WebCrypto needs a secure context; a page at localhost is one.
    await page.route('http://localhost/', (route) =>
      route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>bench</title>' }),
    );
    await page.goto('http://localhost/');
    await page.addScriptTag({ content: readFileSync(modulePath, 'utf8') });
    await page.addScriptTag({ content: `(${defineBenchCore})();` });
    console.log(JSON.stringify(await page.evaluate(fn), null, 2));
  } finally {
    await browser.close();
  }
}
