// Bundles a test harness script with Vite (the WebAssembly core inlined, as the page has it)
// into memory: the built scripts (and the styles of their components) by their path below the
// output folder.
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, type PluginOption } from 'vite';
import { coreLoaderWithoutFetch } from '../../../tools/vite/page-plugins.ts';
import { coreAliases } from '../../../vite.config.ts';

const repo = fileURLToPath(new URL('../../../', import.meta.url));

// `entry` is relative to the repository; the bundle is named after it with `.js`.
export async function buildHarnessScript(
  entry: string,
  plugins: PluginOption[] = [],
): Promise<Map<string, Buffer>> {
  const outDir = mkdtempSync(join(tmpdir(), 'vemo-harness-'));
  const name = entry.replace(/^.*\//, '').replace(/\.ts$/, '.js');
  try {
    await build({
      configFile: false,
      root: repo,
      logLevel: 'warn',
      resolve: { alias: coreAliases },
      plugins: [...plugins, coreLoaderWithoutFetch()],
      build: {
        outDir,
        emptyOutDir: true,
        target: 'es2022',
        minify: false,
        reportCompressedSize: false,
        lib: { entry: join(repo, entry), formats: ['es'], fileName: () => name },
      },
    });
    const files = new Map<string, Buffer>();
    for (const file of readdirSync(outDir, { recursive: true, encoding: 'utf8' })) {
      if (file.endsWith('.js') || file.endsWith('.mjs') || file.endsWith('.css'))
        files.set(file, readFileSync(join(outDir, file)));
    }
    return files;
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}
