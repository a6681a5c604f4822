// Where a record is shown, and where to stand when the page showing a removed record
// disappears. `lookup` reads a record of the current state (for folders and places that a
// route names by their tree or slug).
import type { VaultRecord } from '../core/session';

export type Lookup = (id: string) => VaultRecord | null;

type Facet = Record<string, unknown> | undefined;

function localPart(id: string): string {
  return id.slice(id.indexOf(':') + 1);
}

function facet(record: VaultRecord, name: string): Facet {
  const value = record[name];
  return typeof value === 'object' && value !== null
    ? (value as Record<string, unknown>)
    : undefined;
}

function text(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

function startDay(record: VaultRecord): string {
  return String(facet(record, 'time')?.start ?? '').slice(0, 10);
}

export function routeOf(record: VaultRecord | null): string {
  if (!record) return '#/inbox';
  const local = localPart(record.id);
  switch (record.type) {
    case 'item': {
      const body = facet(record, 'body');
      if (body) return `#/notes/${text(body.slug) ?? record.slug}`;
      if (facet(record, 'task')) return `#/todos/${local}`;
      if (facet(record, 'time')) return `#/calendar/day/${startDay(record)}?sheet=event/${local}`;
      return '#/inbox';
    }
    case 'folder':
      return `#/${String(record.tree)}/f/${local}`;
    case 'proposal':
      return `#/inbox?sheet=approve/${local}`;
    case 'settings':
      return '#/settings';
    case 'todo':
      return `#/todos/${local}`;
    case 'event':
      return `#/calendar/day/${startDay(record)}?sheet=event/${record.id}`;
    case 'note':
      return `#/notes/${record.slug}`;
    case 'topic':
      return `#/wiki/${record.slug}`;
    case 'person':
    case 'org':
      return `#/people/${record.slug}`;
    case 'project':
      return `#/projects/${record.slug}`;
    case 'place':
      return `#/places/${record.slug}`;
    default:
      return '#/inbox';
  }
}

export function fallbackPlace(record: VaultRecord, lookup: Lookup): string {
  if (record.type === 'folder') {
    const parent = text(record.parent);
    return parent
      ? routeOf(lookup(parent) ?? { ...record, id: parent })
      : `#/${String(record.tree)}`;
  }
  const folder = text(record.folder) ?? text(facet(record, 'body')?.folder);
  if (folder) return routeOf(lookup(folder));
  if (record.type === 'person' || record.type === 'org') return '#/people';
  const place = text(record.place);
  if ((record.type === 'stay' || record.type === 'bill') && place) return routeOf(lookup(place));
  if (record.type === 'invoice') return '#/invoices';
  if (facet(record, 'body')) return '#/notes';
  if (facet(record, 'task')) return '#/todos';
  if (facet(record, 'time')) return '#/calendar';
  if (record.type === 'topic' || record.type === 'project') return '#/wiki';
  return '#/inbox';
}
