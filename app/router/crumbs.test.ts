import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { CalendarAddresses, calendarDatesOf } from './calendar-address';
import { crumbsFor, type Crumb } from './crumbs';
import { parseLocation } from './route-table';

const TODAY = '2026-01-07';
let core: Core;
let calendar: CalendarAddresses;

beforeAll(async () => {
  core = await loadCore();
  calendar = new CalendarAddresses(calendarDatesOf(core));
  core.session.openNew(); // a new vault: its folders, `person:me` and the settings record
});

function crumbsAt(hash: string): Crumb[] {
  const { route } = parseLocation(hash, {
    today: TODAY,
    phone: false,
    preferredView: undefined,
    calendar,
  });
  return crumbsFor(route, core, TODAY);
}

const calendarLink = { label: 'Calendar', href: '#/calendar' };

describe('breadcrumbs', () => {
  test.each([
    [
      'a day is named relative to today',
      '#/calendar/day/2026-03-14',
      [calendarLink, { label: 'Sat 14. 3.' }],
    ],
    [
      'a week is Monday to Sunday with its year',
      '#/calendar/week/2026-01-05',
      [calendarLink, { label: '5.–11. 1. 2026' }],
    ],
    [
      'a week across the year end',
      '#/calendar/week/2025-12-29',
      [calendarLink, { label: '29. 12. 2025–4. 1. 2026' }],
    ],
    [
      'a month by its full name',
      '#/calendar/month/2026-03',
      [calendarLink, { label: 'March 2026' }],
    ],
    ['the inbox with today', '#/inbox', [{ label: 'Inbox', dim: 'Wed 7. 1.' }]],
    ['settings', '#/settings', [{ label: 'Settings' }]],
    ['an unknown page', '#/nowhere', [{ label: 'Not found' }]],
    ['all todos', '#/todos', [{ label: 'Todos' }]],
    [
      'a todo selection',
      '#/todos/upcoming',
      [{ label: 'Todos', href: '#/todos' }, { label: 'Upcoming' }],
    ],
    [
      'a todo the vault does not hold counts as not done',
      '#/todos/01missing',
      [{ label: 'Todos' }],
    ],
    ['project todos without the project', '#/todos/p/garden', [{ label: 'Todos' }]],
    ['notes', '#/notes', [{ label: 'Notes' }]],
    [
      'a missing note',
      '#/notes/groceries',
      [{ label: 'Notes', href: '#/notes' }, { label: 'Not found' }],
    ],
    [
      'a missing project',
      '#/projects/garden',
      [{ label: 'Todos', href: '#/todos' }, { label: 'Not found' }],
    ],
    [
      'a missing place',
      '#/places/flat',
      [{ label: 'Business', href: '#/money' }, { label: 'Not found' }],
    ],
  ])('%s', (_name, hash, crumbs) => {
    expect(crumbsAt(hash)).toEqual(crumbs);
  });

  test('a person found by slug: People, then the renamable record with its display title', () => {
    const [people, person] = crumbsAt('#/people/me');
    expect(people).toEqual({ label: 'People', href: '#/people' });
    expect(person).toEqual({
      label: core.catalogue.recordFacts('person:me').title,
      id: 'person:me',
      renamable: true,
    });
  });

  test('a folder is named by the core; a locked or bound one cannot be renamed', () => {
    const folder = core.session.record('folder:notes-daily');
    const [root, last] = crumbsAt('#/notes/f/notes-daily');
    expect(root).toEqual({ label: 'Notes', href: '#/notes' });
    expect(last).toMatchObject({
      label: core.catalogue.recordFacts('folder:notes-daily').title,
      id: 'folder:notes-daily',
      renamable: !(folder?.locked === true || typeof folder?.bind === 'string'),
    });
  });
});
