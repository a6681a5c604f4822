import { expect, test } from 'vitest';
import type { QuickAddChip } from '../core/time';
import { textRuns, titleOf } from './create-draft.svelte';

const chip = (kind: QuickAddChip['kind'], text: string, raw: string): QuickAddChip => {
  const start = text.indexOf(raw);
  return { kind, start, end: start + raw.length, raw };
};

test.each([
  ['Budget #roof @ana', ['context:#roof', 'person:@ana'], 'Budget @ana'],
  ['#roof', ['context:#roof'], ''],
  [
    'Call @ana tomorrow #nope',
    ['person:@ana', 'unknown-tag:#nope', 'day:tomorrow'],
    'Call @ana tomorrow #nope',
  ],
])('“%s”: the context word leaves the title, people and the rest stay', (text, chips, title) => {
  const read = chips.map((entry) => {
    const [kind, raw] = entry.split(':') as [QuickAddChip['kind'], string];
    return chip(kind, text, raw);
  });
  read.sort((a, b) => a.start - b.start);
  expect(titleOf(text, read)).toBe(title);
  expect(
    textRuns(text, read)
      .map((run) => run.text)
      .join(''),
  ).toBe(text);
  expect(
    textRuns(text, read)
      .filter((run) => run.kind)
      .map((run) => run.text),
  ).toEqual(read.filter((c) => c.kind === 'context' || c.kind === 'person').map((c) => c.raw));
});
