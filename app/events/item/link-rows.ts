// The rows of an item's links section: its place, project and about-record, in that order, each
// with the record's short name and route. An about link to a mail thread or to a position in a
// recording is drawn by a part this workspace does not have, so its row stays empty.
//
//   linkRows(record, lookup, routeOf)
//     // [{ relation: 'place', label: 'Place', id: 'place:flat', name: 'Flat', route: '#/places/flat' }]
//   cutTo32('  Garden   shed … ')   // 'Garden shed …'
import type { VaultRecord } from '../../core/session';

export type LinkRelation = 'place' | 'project' | 'about';

export interface LinkRow {
  relation: LinkRelation;
  label: string;
  id: string;
  // Empty for a row drawn by a part this workspace lacks.
  name: string;
  route?: string;
  shownElsewhere?: boolean;
}

const RELATIONS: readonly (readonly [LinkRelation, string])[] = [
  ['place', 'Place'],
  ['project', 'Project'],
  ['about', 'About'],
];

const TOAST_NAME_CHARS = 32;

// White space collapsed and trimmed; past 32 characters the first 31, trimmed, and "…".
export function cutTo32(text: string): string {
  const collapsed = text.replace(/\s+/g, ' ').trim();
  const chars = [...collapsed];
  if (chars.length <= TOAST_NAME_CHARS) return collapsed;
  return `${chars
    .slice(0, TOAST_NAME_CHARS - 1)
    .join('')
    .trimEnd()}…`;
}

// How a record is named in short: an organisation by its `short`, a person by the first word of
// a title of two or more words (not for "… & …" or families), anything else by its title.
export function shortName(record: VaultRecord | null): string {
  if (!record) return '';
  const title = typeof record.title === 'string' ? record.title : '';
  if (record.type === 'org')
    return typeof record.short === 'string' && record.short ? record.short : title;
  if (record.type === 'person') {
    const words = title.trim().split(/\s+/);
    const whole = words.length < 2 || title.includes('&') || /family/i.test(title);
    return whole ? title : words[0]!;
  }
  return title;
}

interface ItemLinks {
  place?: unknown;
  project?: unknown;
  about?: unknown;
  aboutAt?: unknown;
}

export function linkRows(
  record: VaultRecord,
  lookup: (id: string) => VaultRecord | null,
  routeOf: (record: VaultRecord) => string,
): LinkRow[] {
  const links = (record.links ?? {}) as ItemLinks;
  const rows: LinkRow[] = [];
  for (const [relation, label] of RELATIONS) {
    const id = links[relation];
    if (typeof id !== 'string' || id === '') continue;
    if (relation === 'about' && (id.startsWith('mail:') || links.aboutAt !== undefined)) {
      rows.push({ relation, label, id, name: '', shownElsewhere: true });
      continue;
    }
    const linked = lookup(id);
    // A link whose record is gone still shows, by its id, so it can be removed.
    rows.push({
      relation,
      label,
      id,
      name: linked ? shortName(linked) || id : id,
      route: linked ? routeOf(linked) : undefined,
    });
  }
  return rows;
}
