import { expect, test } from 'vitest';
import { decodeSheet, encodeSheet } from './sheet-address';

test.each([
  ['item', {}, 'item'],
  ['item', '', 'item'],
  ['item', 'k1', 'item/k1'],
  ['item', { id: 'k1' }, 'item/k1'],
  ['event', { new: '1', date: '2026-03-14' }, 'event/new=1;date=2026-03-14'],
] as const)('%s %o is written %s', (kind, args, raw) => {
  expect(encodeSheet(kind, args)).toBe(raw);
});

test.each([
  ['item', { kind: 'item', args: {} }],
  ['item/k1', { kind: 'item', args: { id: 'k1' } }],
  ['event/new=1;date=2026-03-14', { kind: 'event', args: { new: '1', date: '2026-03-14' } }],
  ['event/=x;a=1=2;b', { kind: 'event', args: { a: '1=2', b: '' } }],
])('%s is read back', (raw, expected) => {
  expect(decodeSheet(raw)).toEqual({ ...expected, raw });
});
