// The whole location vocabulary of the workspace family. This workspace shows only the
// calendar plan, but record links produce locations of the other pages, so each is still
// parsed into its route (and shown as unavailable).
//
//   parseLocation('', context).route          // { kind: 'redirect', to: '#/inbox' }
//   parseLocation('#/todos/today/x', context)  // redirect to '#/todos/today'
import type { PlanView } from '../core/calendar';
import type { Day } from '../core/time';
import type { CalendarAddresses } from './calendar-address';
import {
  EMPTY_LOCATION_TARGET,
  NOT_FOUND,
  pageRoute,
  redirectRoute,
  splitLocation,
  type Location,
  type LocationParts,
  type Route,
} from './location';

export interface LocationContext {
  readonly today: Day;
  readonly phone: boolean;
  readonly preferredView: PlanView | undefined;
  readonly calendar: CalendarAddresses;
}

const TODO_SELECTIONS = ['today', 'upcoming', 'anytime', 'done'];

// Pages of features this workspace does not have. They keep their routes so a link into them
// lands on "This page is unavailable." rather than on a wrong page.
export const ABSENT_FEATURES = [
  'mail',
  'money',
  'investments',
  'invoices',
  'business',
  'time',
  'terminal',
  'drive',
  'design-system',
  'passwords',
  'codes',
  'dev',
] as const;

export function parseLocation(text: string, context: LocationContext): Location {
  const parts = splitLocation(text);
  return { hash: parts.hash, path: parts.path, query: parts.query, route: routeOf(parts, context) };
}

function routeOf(parts: LocationParts, context: LocationContext): Route {
  const [p1, ...rest] = parts.pieces;
  // A redirect built from this location carries its query along.
  const keep = (to: string): Route => redirectRoute(to + parts.suffix);
  switch (p1) {
    case undefined:
      return redirectRoute(EMPTY_LOCATION_TARGET);
    case 'inbox':
      return rest.length === 0 ? pageRoute('inbox') : NOT_FOUND;
    case 'plan':
      return keep('#/calendar');
    case 'calendar':
      return context.calendar.route(rest, parts.suffix, context.today, context);
    case 'todos':
      return todosRoute(parts, rest, keep);
    case 'notes':
    case 'wiki':
      return notesRoute(p1, rest);
    case 'projects':
      if (rest.length === 0) return redirectRoute('#/todos');
      return rest.length === 1 ? objectRoute('projects', rest[0]) : NOT_FOUND;
    case 'people':
      if (rest.length === 0) return pageRoute('people');
      return rest.length === 1 ? objectRoute('people', rest[0]) : NOT_FOUND;
    case 'places':
      return rest.length === 1 ? objectRoute('places', rest[0]) : NOT_FOUND;
    case 'settings':
      return rest.length === 0 ? { kind: 'settings' } : NOT_FOUND;
    default:
      return isAbsentFeature(p1) ? absentFeatureRoute(p1, rest) : NOT_FOUND;
  }
}

function objectRoute(base: 'projects' | 'people' | 'places', slug: string | undefined): Route {
  return { kind: 'object', base, params: { slug: slug ?? '' } };
}

function todosRoute(
  parts: LocationParts,
  [p2, p3, p4]: readonly string[],
  keep: (to: string) => Route,
): Route {
  if (p2 === undefined) {
    return parts.path === '/todos' ? pageRoute('todos', { view: 'all' }) : keep('#/todos');
  }
  if (p2 === 'all') return keep('#/todos');
  if (TODO_SELECTIONS.includes(p2)) {
    return p3 === undefined ? pageRoute('todos', { view: p2 }) : keep(`#/todos/${p2}`);
  }
  if (p2 === 'p' || p2 === 'at') {
    if (p3 === undefined) return keep('#/todos');
    if (p4 !== undefined) return keep(`#/todos/${p2}/${encodeURIComponent(p3)}`);
    return pageRoute('todos', { view: p2 === 'p' ? 'project' : 'place', slug: p3 });
  }
  if (p3 !== undefined) return keep(`#/todos/${encodeURIComponent(p2)}`);
  return pageRoute('todos', { view: 'all', todo: p2 });
}

function notesRoute(page: 'notes' | 'wiki', [p2, p3, p4]: readonly string[]): Route {
  if (p2 === undefined) return pageRoute(page);
  if (page === 'wiki' && p2 === 'f' && p3 === 'wiki-projects') return redirectRoute('#/todos');
  if (p2 === 'f' && p3 !== undefined && p4 === undefined) return pageRoute(page, { folder: p3 });
  if (p3 !== undefined) return NOT_FOUND;
  return pageRoute(page, { slug: p2 });
}

type AbsentFeature = (typeof ABSENT_FEATURES)[number];

function isAbsentFeature(name: string): name is AbsentFeature {
  return (ABSENT_FEATURES as readonly string[]).includes(name);
}

// These features' own pages are not part of this workspace; their addresses are read only as
// far as telling a page, an invoice or a further path apart.
function absentFeatureRoute(feature: AbsentFeature, rest: readonly string[]): Route {
  if (feature === 'business' || feature === 'dev') {
    return rest.length === 0 ? { kind: feature } : NOT_FOUND;
  }
  if (feature === 'invoices') return invoicesRoute(rest);
  return rest.length === 0 ? pageRoute(feature) : pageRoute(feature, { path: rest.join('/') });
}

// `#/invoices/<draft id>` or `#/invoices/<year>/<number>`.
function invoicesRoute([p2, p3, p4]: readonly string[]): Route {
  if (p2 === undefined) return pageRoute('invoices');
  if (p3 === undefined) return { kind: 'object', base: 'invoices', params: { draft: p2 } };
  if (p4 === undefined)
    return { kind: 'object', base: 'invoices', params: { year: p2, number: p3 } };
  return NOT_FOUND;
}
