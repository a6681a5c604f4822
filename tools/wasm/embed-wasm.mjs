// Writes a WebAssembly binary as an ES module that exports its bytes in Base64. The page's
// policy lets it load scripts from its own origin but fetch nothing, so the core arrives as a
// script and is handed to the Emscripten loader as `wasmBinary`.
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: embed-wasm.mjs INPUT.wasm OUTPUT.mjs');
  process.exit(2);
}
const base64 = readFileSync(input).toString('base64');
writeFileSync(output, `export default ${JSON.stringify(base64)};\n`);
