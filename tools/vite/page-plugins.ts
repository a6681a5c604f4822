// Vite plugins that tie the page build to the host: the document carries the host's content
// security policy in a meta element (one source text for both), and the fonts are served under
// the fixed /fonts/ paths the stylesheet names.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';

const repo = fileURLToPath(new URL('../../', import.meta.url));

export function contentSecurityPolicy(): string {
  const text = readFileSync(`${repo}host/policy/content_security_policy.txt`, 'utf8');
  return text
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line.length > 0)
    .join('; ');
}

export function contentSecurityPolicyMeta(): Plugin {
  return {
    name: 'vemo-content-security-policy',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: () => [
        {
          tag: 'meta',
          attrs: { 'http-equiv': 'Content-Security-Policy', content: contentSecurityPolicy() },
          injectTo: 'head-prepend',
        },
      ],
    },
  };
}

const fonts: Record<string, string> = {
  'fonts/inter-latin.woff2': '@fontsource-variable/inter/files/inter-latin-wght-normal.woff2',
  'fonts/inter-latin-ext.woff2':
    '@fontsource-variable/inter/files/inter-latin-ext-wght-normal.woff2',
  'fonts/montserrat-latin.woff2':
    '@fontsource-variable/montserrat/files/montserrat-latin-wght-normal.woff2',
  'fonts/montserrat-latin-ext.woff2':
    '@fontsource-variable/montserrat/files/montserrat-latin-ext-wght-normal.woff2',
  'fonts/OFL-Inter.txt': '@fontsource-variable/inter/LICENSE',
};

export function servedFonts(): Plugin {
  return {
    name: 'vemo-served-fonts',
    apply: 'build',
    generateBundle() {
      for (const [fileName, source] of Object.entries(fonts)) {
        this.emitFile({
          type: 'asset',
          fileName,
          source: readFileSync(`${repo}node_modules/${source}`),
        });
      }
    },
  };
}

// The Emscripten loader names its .wasm file beside itself, for when no bytes are handed in.
// The page always hands them in (the policy forbids fetching them), so the name stays a plain
// string instead of an asset URL Vite would try to resolve.
export function coreLoaderWithoutFetch(): Plugin {
  return {
    name: 'vemo-core-loader-without-fetch',
    transform(code, id) {
      if (!id.endsWith('vemo_core.mjs')) return null;
      return {
        code: code.replaceAll('new URL("vemo_core.wasm",import.meta.url)', '"vemo_core.wasm"'),
        map: null,
      };
    },
  };
}
