// Two test projects: `unit` runs page modules (and the WebAssembly core) in Node; `e2e` drives
// Debian's Chromium through Playwright against the page served by the host's own asset table.
import { svelte } from '@sveltejs/vite-plugin-svelte';
import { defineConfig } from 'vitest/config';
import { coreAliases } from './vite.config.ts';

export default defineConfig({
  plugins: [svelte()],
  resolve: { alias: coreAliases },
  test: {
    projects: [
      {
        extends: true,
        test: { name: 'unit', include: ['app/**/*.test.ts'], environment: 'node' },
      },
      {
        extends: true,
        test: {
          name: 'e2e',
          include: ['e2e/browser/**/*.test.ts'],
          environment: 'node',
          testTimeout: 60_000,
          hookTimeout: 60_000,
          fileParallelism: false,
        },
      },
    ],
  },
});
