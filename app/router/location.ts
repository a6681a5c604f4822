// Locations and routes: every view is addressed as `#/<path>?<query>`, and a route says which
// page that is, with which parameters.
//
//   const loc = parseLocation('#/calendar/week/2026-01-07?sheet=event/abc', context);
//   loc.route   // { kind: 'redirect', to: '#/calendar/week/2026-01-05?sheet=event/abc' }
import { decodePiece, parseQuery, type Query } from './query';

export type Params = Readonly<Record<string, string>>;

// The pages whose records a location can name directly.
export type ObjectBase = 'projects' | 'people' | 'places' | 'invoices';

export type Route =
  | { readonly kind: 'page'; readonly page: string; readonly params: Params }
  | { readonly kind: 'object'; readonly base: ObjectBase; readonly params: Params }
  | { readonly kind: 'redirect'; readonly to: string }
  | { readonly kind: 'notfound' }
  | { readonly kind: 'settings' }
  | { readonly kind: 'business' }
  | { readonly kind: 'dev' };

export interface Location {
  readonly hash: string; // the whole location text with its `#`
  readonly path: string; // the part before `?`, at least `/`
  readonly query: Query;
  readonly route: Route;
}

// A location taken apart, before any route is chosen.
export interface LocationParts {
  readonly hash: string;
  readonly path: string;
  readonly query: Query;
  readonly pieces: readonly string[]; // decoded path pieces, empty ones dropped
  readonly suffix: string; // the raw `?…` text, '' without one: carried over by redirects
}

// Where a location without a path goes first.
export const EMPTY_LOCATION_TARGET = '#/inbox';

export function withHash(location: string): string {
  return location.startsWith('#') ? location : `#${location}`;
}

// The location without its query: `#/calendar/day/2026-03-14?sheet=event/a` → `#/calendar/day/2026-03-14`.
export function pathOf(location: string): string {
  const query = location.indexOf('?');
  return query < 0 ? location : location.slice(0, query);
}

export function splitLocation(text: string): LocationParts {
  const body = text.startsWith('#') ? text.slice(1) : text;
  const mark = body.indexOf('?');
  const rawPath = mark < 0 ? body : body.slice(0, mark);
  const path = rawPath === '' ? '/' : rawPath;
  const suffix = mark < 0 ? '' : body.slice(mark);
  return {
    hash: `#${body}`,
    path,
    query: parseQuery(mark < 0 ? '' : body.slice(mark + 1)),
    pieces: path
      .split('/')
      .filter((piece) => piece !== '')
      .map(decodePiece),
    suffix,
  };
}

export function pageRoute(page: string, params: Params = {}): Route {
  return { kind: 'page', page, params };
}

export function redirectRoute(to: string): Route {
  return { kind: 'redirect', to };
}

export const NOT_FOUND: Route = { kind: 'notfound' };
