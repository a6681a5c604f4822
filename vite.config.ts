// The page build. Output goes to the folder the host's asset packer reads (VEMO_PAGE_OUT,
// normally build/page); the WebAssembly core comes from the CMake build (VEMO_WASM_MODULE).
import { svelte } from '@sveltejs/vite-plugin-svelte';
import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';
import {
  contentSecurityPolicyMeta,
  coreLoaderWithoutFetch,
  servedFonts,
} from './tools/vite/page-plugins.ts';

const repo = fileURLToPath(new URL('.', import.meta.url));

export const wasmModule = process.env.VEMO_WASM_MODULE ?? `${repo}build/wasm/vemo_core.mjs`;

// The Emscripten loader and, beside it, the module holding the WebAssembly bytes.
export const coreAliases = {
  '$vemo-core-module': wasmModule,
  '$vemo-core-wasm': wasmModule.replace(/\.mjs$/, '_wasm.mjs'),
};

export default defineConfig({
  root: 'app',
  base: '/',
  publicDir: 'public',
  plugins: [svelte(), coreLoaderWithoutFetch(), contentSecurityPolicyMeta(), servedFonts()],
  resolve: { alias: coreAliases },
  build: {
    outDir: process.env.VEMO_PAGE_OUT ?? `${repo}build/page`,
    emptyOutDir: true,
    target: 'es2022',
    // Every asset is its own file: the policy allows fonts and scripts only from the page's
    // origin, so nothing may be inlined as a data: URL.
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    sourcemap: false,
    reportCompressedSize: false,
    // The stylesheet names the fonts by the paths servedFonts() emits them under.
    rolldownOptions: { external: [/^\/fonts\//] },
  },
});
