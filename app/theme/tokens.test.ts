import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';

const here = new URL('.', import.meta.url);
const read = (file: string): string => readFileSync(new URL(file, here), 'utf8');

interface Block {
  media: string;
  selector: string;
  vars: Set<string>;
}

// The rule blocks of a style sheet with the custom properties each declares. The theme files are
// flat (rules, possibly inside one @media), which is all this needs to read.
function blocks(css: string): Block[] {
  const found: Block[] = [];
  const stack: string[] = [];
  let text = '';
  for (const ch of css.replace(/\/\*[\s\S]*?\*\//g, '')) {
    if (ch === '{') {
      stack.push(text.trim().replace(/\s+/g, ' '));
      text = '';
      if (!stack.at(-1)!.startsWith('@')) {
        const media = stack.slice(0, -1).join(' ');
        found.push({ media, selector: stack.at(-1)!, vars: new Set() });
      }
    } else if (ch === '}') {
      const block = found.at(-1);
      if (block && !stack.at(-1)!.startsWith('@')) {
        for (const m of text.matchAll(/(--[\w-]+)\s*:/g)) block.vars.add(m[1]!);
      }
      stack.pop();
      text = '';
    } else {
      text += ch;
    }
  }
  return found;
}

function find(sheet: Block[], media: string, selector: string): Set<string> {
  const block = sheet.find((b) => b.media === media && b.selector === selector);
  if (!block) throw new Error(`no block ${media} ${selector}`);
  return block.vars;
}

const LIGHT = ":root, :root[data-theme='light']";
const DARK = ":root[data-theme='dark']";
const colors = blocks(read('colors.css'));
const tokens = blocks(read('tokens.css'));
const declared = new Set([...colors, ...tokens].flatMap((b) => [...b.vars]));

describe('visual tokens', () => {
  it('the light and dark themes define the same colour variables', () => {
    const light = find(colors, '', LIGHT);
    for (const name of ['--plume-background', '--label-gray', '--event-mix', '--shadow-float']) {
      expect(light).toContain(name);
    }
    expect([...find(colors, '', DARK)].sort()).toEqual([...light].sort());
  });

  it('more contrast adjusts the same variables in both themes', () => {
    const more = '@media (prefers-contrast: more)';
    expect([...find(colors, more, DARK)].sort()).toEqual([...find(colors, more, LIGHT)].sort());
  });

  // A variant that names a variable its base never declares does nothing, silently.
  it.each([
    { sheet: colors, media: '@media (prefers-contrast: more)', base: find(colors, '', LIGHT) },
    { sheet: tokens, media: '@media (width < 761px)', base: find(tokens, '', ':root') },
    {
      sheet: tokens,
      media: '@media (prefers-reduced-motion: reduce)',
      base: find(tokens, '', ':root'),
    },
  ])('$media overrides only declared variables', ({ sheet, media, base }) => {
    const variant = sheet.filter((b) => b.media === media).flatMap((b) => [...b.vars]);
    expect(variant.length).toBeGreaterThan(0);
    expect(variant.filter((name) => !base.has(name))).toEqual([]);
  });

  it('nothing but colours changes with the theme', () => {
    const themed = find(colors, '', LIGHT);
    expect([...find(tokens, '', ':root')].filter((name) => themed.has(name))).toEqual([]);
    expect(tokens.filter((b) => b.selector.includes('data-theme'))).toEqual([]);
  });

  // Catches a token renamed or dropped while a screen still draws with it. A use with a fallback
  // value is a component's own knob and may stay undeclared.
  it('declares every variable the page draws with', () => {
    const app = new URL('..', here).pathname;
    const undeclared = readdirSync(app, { recursive: true, encoding: 'utf8' })
      .filter((file) => /\.(svelte|css)$/.test(file))
      .flatMap((file) => {
        const source = readFileSync(join(app, file), 'utf8');
        const own = new Set([...source.matchAll(/(--[\w-]+)\s*:/g)].map((m) => m[1]!));
        return [...source.matchAll(/var\((--[\w-]+)\s*\)/g)]
          .map((m) => m[1]!)
          .filter((name) => !declared.has(name) && !own.has(name))
          .map((name) => `${file}: ${name}`);
      });
    expect([...new Set(undeclared)]).toEqual([]);
  });
});
