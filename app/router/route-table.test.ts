import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore } from '../core';
import type { PlanView } from '../core/calendar';
import { CalendarAddresses, calendarDatesOf } from './calendar-address';
import type { Route } from './location';
import { parseLocation, type LocationContext } from './route-table';

const TODAY = '2026-01-07'; // a Wednesday; its week starts on 2026-01-05
let calendar: CalendarAddresses;

beforeAll(async () => {
  calendar = new CalendarAddresses(calendarDatesOf(await loadCore()));
});

function routeOf(
  hash: string,
  { phone = false, preferredView }: { phone?: boolean; preferredView?: PlanView } = {},
): Route {
  const context: LocationContext = { today: TODAY, phone, preferredView, calendar };
  return parseLocation(hash, context).route;
}

const redirect = (to: string): Route => ({ kind: 'redirect', to });
const page = (name: string, params = {}): Route => ({ kind: 'page', page: name, params });
const notFound: Route = { kind: 'notfound' };

describe('calendar addresses', () => {
  test.each([
    [
      'a week given by a Wednesday becomes its Monday, the sheet survives',
      '#/calendar/week/2026-01-07?sheet=event/abc',
      redirect('#/calendar/week/2026-01-05?sheet=event/abc'),
    ],
    [
      'a month given by a day becomes the month',
      '#/calendar/month/2026-03-14',
      redirect('#/calendar/month/2026-03'),
    ],
    [
      'a day given by a month becomes its first day',
      '#/calendar/day/2026-03',
      redirect('#/calendar/day/2026-03-01'),
    ],
    [
      'a week given by a month becomes the Monday of its first day',
      '#/calendar/week/2026-03',
      redirect('#/calendar/week/2026-02-23'),
    ],
    [
      'a day that does not exist goes to today',
      '#/calendar/day/2026-02-30',
      redirect('#/calendar/day/2026-01-07'),
    ],
    [
      'a month that does not exist goes to this month',
      '#/calendar/month/2026-13',
      redirect('#/calendar/month/2026-01'),
    ],
    [
      'a loosely written day goes to today',
      '#/calendar/day/2026-3-1',
      redirect('#/calendar/day/2026-01-07'),
    ],
    [
      'a view without a date goes to today, keeping the query',
      '#/calendar/day?sheet=event/a',
      redirect('#/calendar/day/2026-01-07?sheet=event/a'),
    ],
    [
      'anything after the date is dropped',
      '#/calendar/day/2026-03-14/more',
      redirect('#/calendar/day/2026-03-14'),
    ],
    ['no view: this week', '#/calendar', redirect('#/calendar/week/2026-01-05')],
    ['an unknown view: this week', '#/calendar/year/2026', redirect('#/calendar/week/2026-01-05')],
    ['the old plan address', '#/plan?sheet=event/a', redirect('#/calendar?sheet=event/a')],
    [
      'a canonical day',
      '#/calendar/day/2026-03-14',
      page('plan', { view: 'day', date: '2026-03-14' }),
    ],
    [
      'a canonical week',
      '#/calendar/week/2026-01-05?sheet=event/a',
      page('plan', { view: 'week', date: '2026-01-05' }),
    ],
    [
      'a canonical month',
      '#/calendar/month/2026-03',
      page('plan', { view: 'month', date: '2026-03' }),
    ],
    ['a leap day', '#/calendar/day/2028-02-29', page('plan', { view: 'day', date: '2028-02-29' })],
  ])('%s', (_name, hash, route) => {
    expect(routeOf(hash)).toEqual(route);
  });

  test.each([
    ['a narrow screen defaults to the day', { phone: true }, '#/calendar/day/2026-01-07'],
    [
      'the last used view wins over the width',
      { phone: true, preferredView: 'month' as const },
      '#/calendar/month/2026-01',
    ],
    [
      'the last used view on a wide screen',
      { preferredView: 'day' as const },
      '#/calendar/day/2026-01-07',
    ],
  ])('%s', (_name, choice, to) => {
    expect(routeOf('#/calendar', choice)).toEqual(redirect(to));
  });
});

describe('the rest of the vocabulary', () => {
  test.each([
    ['empty', '', redirect('#/inbox')],
    ['a bare hash', '#', redirect('#/inbox')],
    ['root with a query: the query is not carried', '#/?sheet=x', redirect('#/inbox')],
    ['inbox', '#/inbox', page('inbox')],
    ['inbox with more', '#/inbox/x', notFound],
    ['todos', '#/todos', page('todos', { view: 'all' })],
    ['todos with a trailing slash', '#/todos/', redirect('#/todos')],
    ['todos all', '#/todos/all?sheet=t', redirect('#/todos?sheet=t')],
    ['a todo selection', '#/todos/today', page('todos', { view: 'today' })],
    ['a todo selection with more', '#/todos/today/x', redirect('#/todos/today')],
    ['project todos', '#/todos/p/garden', page('todos', { view: 'project', slug: 'garden' })],
    ['place todos', '#/todos/at/flat', page('todos', { view: 'place', slug: 'flat' })],
    ['project todos with more', '#/todos/p/a b/x', redirect('#/todos/p/a%20b')],
    ['project todos without a slug', '#/todos/p', redirect('#/todos')],
    ['one todo', '#/todos/01abc', page('todos', { view: 'all', todo: '01abc' })],
    ['one todo with more', '#/todos/01abc/x', redirect('#/todos/01abc')],
    ['notes', '#/notes', page('notes')],
    ['a note', '#/notes/groceries', page('notes', { slug: 'groceries' })],
    ['a notes folder', '#/notes/f/01dir', page('notes', { folder: '01dir' })],
    ['a notes folder with more', '#/notes/f/01dir/x', notFound],
    ['a note with more', '#/notes/a/b', notFound],
    ['the wiki projects folder', '#/wiki/f/wiki-projects?sheet=x', redirect('#/todos')],
    ['a wiki page', '#/wiki/rust', page('wiki', { slug: 'rust' })],
    ['projects', '#/projects?x=1', redirect('#/todos')],
    [
      'a project',
      '#/projects/garden',
      { kind: 'object', base: 'projects', params: { slug: 'garden' } },
    ],
    ['a project with more', '#/projects/garden/x', notFound],
    ['people', '#/people', page('people')],
    ['a person', '#/people/ana', { kind: 'object', base: 'people', params: { slug: 'ana' } }],
    ['places', '#/places', notFound],
    ['a place', '#/places/flat', { kind: 'object', base: 'places', params: { slug: 'flat' } }],
    ['settings', '#/settings', { kind: 'settings' }],
    ['settings with more', '#/settings/x', notFound],
    ['an absent feature', '#/mail', page('mail')],
    ['an absent feature, deeper', '#/money/bills/2026', page('money', { path: 'bills/2026' })],
    [
      'an invoice by draft',
      '#/invoices/01draft',
      { kind: 'object', base: 'invoices', params: { draft: '01draft' } },
    ],
    [
      'an invoice by number',
      '#/invoices/2026/17',
      { kind: 'object', base: 'invoices', params: { year: '2026', number: '17' } },
    ],
    ['business', '#/business', { kind: 'business' }],
    ['dev', '#/dev', { kind: 'dev' }],
    ['an unknown page', '#/nowhere', notFound],
    [
      'pieces are percent-decoded',
      '#/people/%C5%BEiga',
      { kind: 'object', base: 'people', params: { slug: 'žiga' } },
    ],
    [
      'a broken escape is kept as written',
      '#/people/%E2%82',
      { kind: 'object', base: 'people', params: { slug: '%E2%82' } },
    ],
    [
      'empty pieces are dropped',
      '#//people//ana/',
      { kind: 'object', base: 'people', params: { slug: 'ana' } },
    ],
  ])('%s', (_name, hash, route) => {
    expect(routeOf(hash)).toEqual(route);
  });

  test('the location keeps its path and its ordered, decoded query', () => {
    const loc = parseLocation('#/calendar/day/2026-03-14?sheet=event/abc&new=1&q=a%20b', {
      today: TODAY,
      phone: false,
      preferredView: undefined,
      calendar,
    });
    expect(loc.hash).toBe('#/calendar/day/2026-03-14?sheet=event/abc&new=1&q=a%20b');
    expect(loc.path).toBe('/calendar/day/2026-03-14');
    expect(loc.query).toEqual([
      ['sheet', 'event/abc'],
      ['new', '1'],
      ['q', 'a b'],
    ]);
  });
});
