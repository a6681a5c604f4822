// The breadcrumbs of the current route: where the page stands, each step a link back up.
// Labels of periods and records are the core's (period titles, day labels, display titles).
// Record routes need an open vault session.
//
//   crumbsFor(router.loc.route, core, '2026-01-07')
//   // [{ label: 'Calendar', href: '#/calendar' }, { label: '5.–11. 1. 2026' }]
import type { Core } from '../core';
import type { Day } from '../core/time';
import type { VaultRecord } from '../core/session';
import { isPlanView } from './calendar-address';
import type { ObjectBase, Params, Route } from './location';
import { bySlug, lookupObject } from './object-lookup';

export interface Crumb {
  readonly label: string;
  readonly href?: string;
  readonly id?: string; // the record the crumb names
  readonly renamable?: boolean;
  readonly dim?: string; // secondary text after the label
}

export type CrumbSources = Pick<Core, 'time' | 'calendar' | 'catalogue' | 'session'>;

const NOT_FOUND_CRUMB: Crumb = { label: 'Not found' };
const TODOS_LINK: Crumb = { label: 'Todos', href: '#/todos' };

const TODO_SELECTION_LABELS: Readonly<Record<string, string>> = {
  today: 'Today',
  upcoming: 'Upcoming',
  anytime: 'Anytime',
  done: 'Done',
};

// Pages of features this workspace does not have, by route name.
const ABSENT_PAGE_LABELS: Readonly<Record<string, string>> = {
  mail: 'Mail',
  money: 'Money',
  investments: 'Investments',
  invoices: 'Invoices',
  business: 'Business',
  time: 'Time',
  terminal: 'Terminal',
  drive: 'Drive',
  'design-system': 'Design system',
  passwords: 'Passwords',
  codes: 'Codes',
  dev: 'Dev',
  people: 'People',
};

export function crumbsFor(route: Route, core: CrumbSources, today: Day): Crumb[] {
  switch (route.kind) {
    case 'page':
      return pageCrumbs(route.page, route.params, core, today);
    case 'object':
      return objectCrumbs(route.base, route.params, core);
    case 'settings':
      return [{ label: 'Settings' }];
    case 'notfound':
    case 'redirect':
      return route.kind === 'notfound' ? [NOT_FOUND_CRUMB] : [];
    case 'business':
    case 'dev':
      return [{ label: ABSENT_PAGE_LABELS[route.kind] ?? route.kind }];
  }
}

function pageCrumbs(page: string, params: Params, core: CrumbSources, today: Day): Crumb[] {
  switch (page) {
    case 'plan':
      return planCrumbs(params, core, today);
    case 'inbox':
      return [{ label: 'Inbox', dim: core.time.weekdayDayLabel(today, today) }];
    case 'todos':
      return todoCrumbs(params, core);
    case 'notes':
    case 'wiki':
      return noteCrumbs(page, params, core);
    default:
      return [{ label: ABSENT_PAGE_LABELS[page] ?? page }];
  }
}

function planCrumbs({ view, date }: Params, core: CrumbSources, today: Day): Crumb[] {
  const calendar: Crumb = { label: 'Calendar', href: '#/calendar' };
  if (!isPlanView(view) || date === undefined) return [calendar];
  if (view === 'day') return [calendar, { label: core.time.weekdayDayLabel(date, today) }];
  const anchor = core.calendar.anchor(view, date, today);
  return [calendar, { label: core.calendar.period(view, anchor).title }];
}

function todoCrumbs({ view, slug, todo }: Params, core: CrumbSources): Crumb[] {
  if (view === 'project' || view === 'place') {
    const record = bySlug(core.session, view, slug);
    if (record) return [TODOS_LINK, recordCrumb(record, core)];
  }
  const selection = todo === undefined ? view : todoIsDone(todo, core) ? 'done' : 'all';
  const label = selection === undefined ? undefined : TODO_SELECTION_LABELS[selection];
  return label === undefined ? [{ label: 'Todos' }] : [TODOS_LINK, { label }];
}

function todoIsDone(slug: string, core: CrumbSources): boolean {
  const view = core.catalogue.todoViews().find((candidate) => candidate.slug === slug);
  return Boolean(view?.done);
}

function noteCrumbs(page: 'notes' | 'wiki', { slug, folder }: Params, core: CrumbSources): Crumb[] {
  const label = page === 'notes' ? 'Notes' : 'Wiki';
  if (slug === undefined && folder === undefined) return [{ label }];
  const root: Crumb = { label, href: `#/${page}` };
  if (folder !== undefined) {
    const record = core.session.record(`folder:${folder}`);
    if (!record) return [root, NOT_FOUND_CRUMB];
    const fixed = record.locked === true || typeof record.bind === 'string';
    return [root, { ...recordCrumb(record, core), renamable: !fixed }];
  }
  const record = page === 'notes' ? noteBySlug(slug, core) : bySlug(core.session, 'topic', slug);
  if (!record) return [root, NOT_FOUND_CRUMB];
  const dated = page === 'notes' && bodyOf(record)?.date !== undefined;
  return [root, { ...recordCrumb(record, core), renamable: page === 'notes' && !dated }];
}

// A note is the item whose note slug (its body's own slug, else its slug) is this one.
function noteBySlug(slug: string | undefined, core: CrumbSources): VaultRecord | null {
  const items = core.session.records('item');
  return (
    items.find((record) => {
      const body = bodyOf(record);
      return (
        body !== undefined && (typeof body.slug === 'string' ? body.slug : record.slug) === slug
      );
    }) ?? null
  );
}

function bodyOf(record: VaultRecord): Record<string, unknown> | undefined {
  const body = record.body;
  return typeof body === 'object' && body !== null ? (body as Record<string, unknown>) : undefined;
}

function objectCrumbs(base: ObjectBase, params: Params, core: CrumbSources): Crumb[] {
  const record = lookupObject({ base, params }, core.session);
  const first = baseCrumb(base, record ? params.slug : undefined);
  return record ? [first, recordCrumb(record, core)] : [first, NOT_FOUND_CRUMB];
}

function baseCrumb(base: ObjectBase, projectSlug: string | undefined): Crumb {
  switch (base) {
    case 'projects':
      return {
        label: 'Todos',
        href:
          projectSlug === undefined ? '#/todos' : `#/todos/p/${encodeURIComponent(projectSlug)}`,
      };
    case 'people':
      return { label: 'People', href: '#/people' };
    case 'places':
      return { label: 'Business', href: '#/money' };
    case 'invoices':
      return { label: 'Invoices', href: '#/invoices' };
  }
}

function recordCrumb(record: VaultRecord, core: CrumbSources): Crumb {
  return { label: core.catalogue.recordFacts(record.id).title, id: record.id, renamable: true };
}
