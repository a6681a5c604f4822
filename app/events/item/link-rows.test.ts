import { expect, test } from 'vitest';
import type { VaultRecord } from '../../core/session';
import { cutTo32, linkRows, shortName } from './link-rows';

const rec = (id: string, type: string, title: string, more: Record<string, unknown> = {}) =>
  ({ id, type, slug: id.split(':')[1]!, title, ...more }) as VaultRecord;

test.each([
  ['  Garden \n  shed  ', 'Garden shed'],
  ['a'.repeat(32), 'a'.repeat(32)],
  [`${'a'.repeat(30)} bcd`, `${'a'.repeat(30)}…`],
  ['ž'.repeat(40), `${'ž'.repeat(31)}…`],
])('cut to 32: %j → %j', (text, cut) => {
  expect(cutTo32(text)).toBe(cut);
});

test.each([
  [rec('person:ana', 'person', 'Ana Novak'), 'Ana'],
  [rec('person:cher', 'person', 'Cher'), 'Cher'],
  [rec('person:nk', 'person', 'Novak Family'), 'Novak Family'],
  [rec('person:ab', 'person', 'Ana & Bo'), 'Ana & Bo'],
  [rec('org:acme', 'org', 'Acme Holdings Ltd', { short: 'Acme' }), 'Acme'],
  [rec('place:flat', 'place', 'Seaside flat'), 'Seaside flat'],
])('the short name of %o is %j', (record, name) => {
  expect(shortName(record)).toBe(name);
});

test('rows come as place, project, about; a mail thread about-link draws nothing', () => {
  const linked = new Map([
    ['place:flat', rec('place:flat', 'place', 'Flat')],
    ['project:roof', rec('project:roof', 'project', 'New roof')],
  ]);
  const event = rec('item:k1', 'item', 'Lunch', {
    links: {
      about: 'mail:t_abcdefghijklmnop',
      project: 'project:roof',
      place: 'place:flat',
      people: ['person:ana'],
    },
  });
  const rows = linkRows(
    event,
    (id) => linked.get(id) ?? null,
    (r) => `#/${r.type}s/${r.slug}`,
  );
  expect(rows.map((row) => [row.label, row.name, row.route ?? ''])).toEqual([
    ['Place', 'Flat', '#/places/flat'],
    ['Project', 'New roof', '#/projects/roof'],
    ['About', '', ''],
  ]);
});
