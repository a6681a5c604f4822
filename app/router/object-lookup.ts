// The record an object route names: `#/projects/<slug>`, `#/people/<slug>`, `#/places/<slug>`,
// `#/invoices/<draft id>` or `#/invoices/<year>/<number>`. A lookup by the fields the route
// carries; what the record is and how it is titled stays with the core.
//
//   lookupObject(route, core.session)   // the project 'garden', or null
import type { VaultRecord } from '../core/session';
import type { ObjectBase, Params } from './location';

// The open vault's records of one stored type (`core.session` answers it).
export interface RecordSource {
  records(type: string): VaultRecord[];
}

export function lookupObject(
  route: { readonly base: ObjectBase; readonly params: Params },
  source: RecordSource,
): VaultRecord | null {
  const { slug } = route.params;
  switch (route.base) {
    case 'projects':
      return bySlug(source, 'project', slug);
    case 'places':
      return bySlug(source, 'place', slug);
    case 'people':
      return bySlug(source, 'person', slug) ?? bySlug(source, 'org', slug);
    case 'invoices':
      return invoiceOf(source, route.params);
  }
}

export function bySlug(
  source: RecordSource,
  type: string,
  slug: string | undefined,
): VaultRecord | null {
  if (slug === undefined || slug === '') return null;
  return source.records(type).find((record) => record.slug === slug) ?? null;
}

// An id is `prefix:rest`; addresses carry the rest.
export function localPart(id: string): string {
  return id.slice(id.indexOf(':') + 1);
}

function invoiceOf(source: RecordSource, params: Params): VaultRecord | null {
  const invoices = source.records('invoice');
  if (params.draft !== undefined) {
    return (
      invoices.find(
        (record) => record.status === 'draft' && localPart(record.id) === params.draft,
      ) ?? null
    );
  }
  const year = Number(params.year);
  const number = Number(params.number);
  if (!Number.isInteger(year) || !Number.isInteger(number)) return null;
  return invoices.find((record) => record.year === year && record.number === number) ?? null;
}
