import { render } from 'svelte/server';
import { describe, expect, it } from 'vitest';
import Icon from './Icon.svelte';
import { ICONS } from './icon-names';

// The names the views ask for: the set's examples, the rail, menus and palette, and the record
// types' icons.
const ASKED = [
  ...['calendar', 'plus', 'search', 'list', 'cog', 'lock', 'bell', 'more', 'x'],
  ...['sun', 'moon', 'repeat', 'clock', 'trash'],
  ...['sidebar', 'refresh', 'keyboard', 'cu', 'cd', 'arrow', 'file'],
  ...['note', 'user', 'building', 'house', 'box', 'check', 'folder', 'upload', 'flag'],
  ...['settings', 'receipt', 'bed', 'chart', 'coins', 'timer', 'mic'],
];

function draw(props: { name: string; size?: 12 | 14 | 16 | 20 | 22; label?: string }): string {
  return render(Icon, { props }).body.replace(/<!--.*?-->/g, '');
}

function svgTag(html: string): string {
  return /<svg[^>]*>/.exec(html)?.[0] ?? '';
}

describe('icon set', () => {
  it('has a glyph for every name the views ask for', () => {
    expect(ASKED.filter((name) => !Object.hasOwn(ICONS, name))).toEqual([]);
  });

  it('draws every name as a stroked line glyph in a 24-unit box', () => {
    const wrong = Object.keys(ICONS).filter((name) => {
      const html = draw({ name });
      const svg = svgTag(html);
      return !(
        svg.includes('viewBox="0 0 24 24"') &&
        svg.includes('fill="none"') &&
        svg.includes('stroke="currentColor"') &&
        svg.includes('stroke-width="1.75"') &&
        svg.includes('stroke-linecap="round"') &&
        svg.includes('stroke-linejoin="round"') &&
        /<(path|circle|rect|line|polyline|polygon|ellipse)\b/.test(html)
      );
    });
    expect(wrong).toEqual([]);
  });

  it.each(['', 'nope', 'Calendar', 'calendar ', 'constructor', 'toString', '__proto__'])(
    'draws nothing for the unknown name %j',
    (name) => {
      expect(draw({ name }).trim()).toBe('');
    },
  );

  it('is hidden from assistive technology unless labelled', () => {
    const hidden = svgTag(draw({ name: 'bell' }));
    expect(hidden).toContain('aria-hidden="true"');
    expect(hidden).not.toContain('role=');

    const labelled = svgTag(draw({ name: 'lock', label: 'Locked' }));
    expect(labelled).toContain('role="img"');
    expect(labelled).toContain('aria-label="Locked"');
    expect(labelled).not.toContain('aria-hidden');
  });

  it.each([
    // Without a size the icon follows the --icon token (16 px, 18 px on narrow windows).
    { size: undefined, width: '16', stroke: '1.75', follows: true },
    { size: 12, width: '12', stroke: '1.75', follows: false },
    { size: 14, width: '14', stroke: '1.75', follows: false },
    { size: 20, width: '20', stroke: '1.75', follows: false },
    { size: 22, width: '22', stroke: '1.5', follows: false },
  ] as const)(
    'at size $size is $width px with a $stroke line',
    ({ size, width, stroke, follows }) => {
      const svg = svgTag(draw(size === undefined ? { name: 'plus' } : { name: 'plus', size }));
      expect(svg).toContain(`width="${width}"`);
      expect(svg).toContain(`height="${width}"`);
      expect(svg).toContain(`stroke-width="${stroke}"`);
      expect(svg.includes('plume-icon-auto')).toBe(follows);
    },
  );
});
