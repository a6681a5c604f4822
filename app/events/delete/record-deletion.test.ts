import { afterEach, beforeAll, describe, expect, test } from 'vitest';
import type { Write } from '../../backend/write';
import { loadCore, type Core } from '../../core';
import type { DeleteImpact } from '../../core/catalogue';
import type { ConfirmRequest, ConfirmResult } from '../../overlays/dialog/confirm-host.svelte';
import { holdsText, impactText, linkingPagesText } from './delete-wording';
import { RecordDeletion } from './record-deletion';
import { stampedRecord } from '../../core/record-testing';

const NO_IMPACT: DeleteImpact = {
  invoices: [],
  stays: [],
  todos: [],
  bills: [],
  projects: [],
  people: [],
  notes: 0,
  total: 0,
};

const ids = (n: number, prefix: string) =>
  Array.from({ length: n }, (_, i) => `${prefix}:${i + 1}`);

describe('the confirmation’s words', () => {
  test.each([
    [{}, ''],
    [{ todos: 1 }, 'Linked to 1 todo.'],
    [{ todos: 2, people: 1 }, 'Linked to 2 todos and 1 person.'],
    [{ projects: 1, people: 3 }, 'Linked to 1 project and 3 people.'],
    [{ stays: 1, todos: 1, bills: 2 }, 'Linked to 1 stay, 1 todo and 2 bills.'],
    [{ invoices: 1 }, 'Linked to 1 invoice (Invoice 1).'],
    [
      { people: 2, invoices: 4, stays: 2, bills: 1 },
      'Linked to 4 invoices (Invoice 1, Invoice 2, Invoice 3), 2 stays, 1 bill and 2 people.',
    ],
  ])('impact %o reads “%s”', (counts, text) => {
    const impact: DeleteImpact = { ...NO_IMPACT };
    for (const [list, n] of Object.entries(counts) as [keyof typeof NO_IMPACT, number][]) {
      (impact as unknown as Record<string, string[]>)[list] = ids(n, list);
    }
    const title = (id: string) => `Invoice ${id.split(':')[1]}`;
    expect(impactText(impact, title)).toBe(text);
  });

  test('linking pages: one, and more than three', () => {
    expect(linkingPagesText(['Plan'])).toBe(
      '1 page links here (Plan); its link turns into broken links.',
    );
    expect(linkingPagesText(['A', 'B', 'C', 'D'])).toBe(
      '4 pages link here (A, B, C, …); their links turn into broken links.',
    );
  });

  test.each([
    ['# Lunch\n', false],
    ['  # Lunch\n\n  \n', false],
    ['', false],
    ['# Lunch\n\nBring the budget', true],
    ['Bring the budget', true],
    // Only the first heading is the title's; a second one is text of its own.
    ['# Lunch\n# Agenda', true],
  ])('a note body %j holds text: %s', (body, holds) => {
    expect(holdsText(body)).toBe(holds);
  });
});

const record = stampedRecord;

function event(slug: string, title: string, extra: Record<string, unknown> = {}) {
  const { source = 'atrium', ...rest } = extra;
  return record({
    id: `item:${slug}`,
    type: 'item',
    slug,
    title,
    time: {
      start: '2026-02-05T10:00:00',
      end: '2026-02-05T11:00:00',
      allDay: false,
      source,
      calendar: 'Personal',
    },
    ...rest,
  });
}

const NOTE_FOLDER = { folder: 'folder:notes-inbox' };

const RECORDS = [
  event('plain', 'Dentist'),
  event('noted', 'Budget talk', { body: NOTE_FOLDER }),
  event('heading', 'Yoga', { body: NOTE_FOLDER }),
  event('named', 'Kickoff', { body: NOTE_FOLDER }),
  event('feed', 'Team sync', { source: 'google' }),
  event('about', 'Roof meeting'),
  record({
    id: 'item:todo',
    type: 'item',
    slug: 'todo',
    title: 'Call the roofer',
    task: { status: 'todo', done: null },
    links: { about: 'item:about' },
  }),
  record({
    id: 'item:minutes',
    type: 'item',
    slug: 'minutes',
    title: 'Minutes',
    body: NOTE_FOLDER,
  }),
  record({ id: 'item:draft', type: 'item', slug: 'draft', title: 'Draft', body: NOTE_FOLDER }),
];

const BODIES: [string, string][] = [
  ['item:noted', '# Budget talk\n\nBring last year’s figures.'],
  ['item:heading', '# Yoga\n'],
  ['item:named', '# Kickoff\n'],
  ['item:minutes', '# Minutes\n\nSee [[Kickoff]] for the plan.'],
  ['item:draft', '# Draft\n'],
];

interface Harness {
  deletion: RecordDeletion;
  asked: ConfirmRequest[];
  written: { op: string; args: Record<string, unknown> }[];
  toasts: string[];
  went: string[];
  // The next answers of the confirmation, in order; cancel when none is left.
  answers: ConfirmResult[];
  location: string;
}

let core: Core;

beforeAll(async () => {
  core = await loadCore();
});

afterEach(() => core.session.close());

// The real core over the records above; writes run through the core's own session, the way the
// dispatcher's do, and a refusal becomes its error toast.
function open(): Harness {
  core.session.openNew();
  const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
  vault.recs.push(...RECORDS);
  vault.bodies.push(...BODIES);
  const opened = core.session.open(new TextEncoder().encode(JSON.stringify(vault)));
  if ('error' in opened) throw new Error(opened.error);
  let calls = 0;
  const harness: Harness = {
    asked: [],
    written: [],
    toasts: [],
    went: [],
    answers: [],
    location: '#/calendar/week/2026-02-02',
    deletion: undefined as unknown as RecordDeletion,
  };
  const write = (async (op: string, args: Record<string, unknown> = {}) => {
    harness.written.push({ op, args });
    calls += 1;
    const { outcome } = core.session.prepare({
      opId: `t${calls}`,
      op,
      args,
      at: '2026-02-04T10:00:00',
      actor: { who: 'kalo', device: 'mac' },
    });
    if (outcome.status === 'rejected') {
      harness.toasts.push(outcome.error.message);
      return undefined;
    }
    core.session.commit();
    return outcome.result;
  }) as Write;
  harness.deletion = new RecordDeletion({
    session: core.session,
    catalogue: core.catalogue,
    calendar: core.calendar,
    write,
    confirm: {
      ask: async (request) => {
        harness.asked.push(request);
        return harness.answers.shift() ?? { ok: false };
      },
    },
    toast: (text) => harness.toasts.push(text),
    location: () => harness.location,
    go: (location, { replace }) => harness.went.push(`${location}${replace ? ' (replace)' : ''}`),
    today: () => '2026-02-04',
  });
  return harness;
}

describe('the delete flow', () => {
  test('an event with no note, no links and no impact goes at once', async () => {
    const h = open();
    expect(await h.deletion.deleteRec('item:plain')).toBe(true);
    expect(h.asked).toEqual([]);
    expect(h.written).toEqual([{ op: 'delete', args: { id: 'item:plain', notes: 'keep' } }]);
    expect(core.session.record('item:plain')).toBeNull();
    // An event's route carries its sheet, so the plan stays where it is.
    expect(h.went).toEqual([]);
  });

  test('a note of real text asks first; “Keep the note” takes only the time away', async () => {
    const h = open();
    h.answers.push({ ok: false, alt: 'keep-note' });
    expect(await h.deletion.deleteRec('item:noted')).toBe(true);
    expect(h.asked).toEqual([
      {
        title: 'Delete Budget talk?',
        text: 'Its note is deleted with it.',
        confirm: 'Delete',
        danger: true,
        alt: { label: 'Keep the note', value: 'keep-note' },
      },
    ]);
    expect(h.written.map((call) => call.op)).toEqual(['time.clear']);
    const kept = core.session.record('item:noted');
    expect(kept?.time).toBeUndefined();
    expect(core.session.body('item:noted')?.text).toContain('last year’s figures');
  });

  test('confirming deletes the event with its note; cancelling does nothing', async () => {
    const h = open();
    expect(await h.deletion.deleteRec('item:noted')).toBe(false);
    expect(h.written).toEqual([]);
    h.answers.push({ ok: true });
    expect(await h.deletion.deleteRec('item:noted')).toBe(true);
    expect(core.session.record('item:noted')).toBeNull();
    expect(core.session.body('item:noted')).toBeNull();
  });

  test('a note holding only its heading, with nothing naming it, is deleted without asking', async () => {
    const h = open();
    expect(await h.deletion.deleteRec('item:heading')).toBe(true);
    expect(h.asked).toEqual([]);
    expect(core.session.record('item:heading')).toBeNull();
  });

  test('a page naming the event asks, and “Archive instead” archives it', async () => {
    const h = open();
    h.answers.push({ ok: false, alt: 'archive' });
    expect(await h.deletion.deleteRec('item:named')).toBe(true);
    expect(h.asked[0]).toMatchObject({
      title: 'Delete Kickoff?',
      text: '1 page links here (Minutes); its link turns into broken links.',
      alt: { label: 'Archive instead', value: 'archive' },
    });
    expect(h.written.map((call) => call.op)).toEqual(['page.archive']);
    expect(core.session.record('item:named')?.archived).toBe('2026-02-04T10:00:00');
  });

  test('a todo about the event is named in the question', async () => {
    const h = open();
    h.answers.push({ ok: true });
    expect(await h.deletion.deleteRec('item:about')).toBe(true);
    expect(h.asked[0]).toEqual({
      title: 'Delete Roof meeting?',
      text: 'Linked to 1 todo.',
      confirm: 'Delete',
      danger: true,
    });
    expect(core.session.record('item:about')).toBeNull();
  });

  test('a downloaded event shows why it stays, and nothing runs', async () => {
    const h = open();
    expect(await h.deletion.deleteRec('item:feed')).toBe(false);
    expect(h.toasts).toEqual(['Events from Google Calendar are changed there.']);
    expect(h.asked).toEqual([]);
    expect(h.written).toEqual([]);
  });

  test('a missing record does nothing', async () => {
    const h = open();
    expect(await h.deletion.deleteRec('item:gone')).toBe(false);
    expect(await h.deletion.deleteFromMenu('item:gone')).toBe(false);
    expect([h.asked, h.written, h.toasts]).toEqual([[], [], []]);
  });

  test('standing on the deleted record’s own page goes where the delete says, in place', async () => {
    const h = open();
    h.location = '#/notes/draft';
    expect(await h.deletion.deleteRec('item:draft')).toBe(true);
    expect(h.went).toEqual(['#/notes (replace)']);
  });
});

describe('menus and the sheet', () => {
  // Three weekly occurrences: item:w, item:w-r1, item:w-r2.
  function withSeries(): void {
    const created = core.session.prepare({
      opId: 'series',
      op: 'event.series.create',
      args: {
        id: 'item:w',
        fields: { title: 'Standup', start: '2026-02-02T09:00', end: '2026-02-02T09:15' },
        rule: { frequency: 'weekly', interval: 1, count: 3 },
      },
      at: '2026-02-01T10:00:00',
      actor: { who: 'kalo', device: 'mac' },
    });
    expect(created.outcome.status).toBe('applied');
    core.session.commit();
  }

  test.each([
    ['one', 'Cancel this event?', 1],
    ['future', 'Cancel this and following events?', 2],
    ['all', 'Cancel the entire series?', 3],
  ] as const)('the sheet cancels %s of a series: “%s”', async (scope, title, cancelled) => {
    const h = open();
    withSeries();
    h.answers.push({ ok: true });
    expect(await h.deletion.deleteFromSheet('item:w-r1', scope)).toBe(true);
    expect(h.asked).toEqual([
      {
        title,
        text: 'The selected events will leave your calendar. Undo can restore them.',
        confirm: 'Cancel events',
        danger: true,
      },
    ]);
    expect(h.written).toEqual([{ op: 'event.series.cancel', args: { id: 'item:w-r1', scope } }]);
    // `one` and `future` start at the second occurrence; `all` reaches the first too.
    const left = ['2026-02-02', '2026-02-09', '2026-02-16'].filter(
      (day) => core.calendar.dayEntries(day).length > 0,
    );
    expect(left).toHaveLength(3 - cancelled);
  });

  test('the sheet deletes an event outside a series through the generic flow', async () => {
    const h = open();
    expect(await h.deletion.deleteFromSheet('item:plain', 'all')).toBe(true);
    expect(h.asked).toEqual([]);
    expect(h.written.map((call) => call.op)).toEqual(['delete']);
  });

  test('the menu cancels only the occurrence of a series member', async () => {
    const h = open();
    withSeries();
    h.answers.push({ ok: true });
    expect(await h.deletion.deleteFromMenu('item:w')).toBe(true);
    expect(h.asked).toEqual([
      {
        title: 'Cancel this event?',
        text: 'Only this occurrence will leave your calendar. Undo can restore it.',
        confirm: 'Cancel event',
        danger: true,
      },
    ]);
    expect(h.written).toEqual([
      { op: 'event.series.cancel', args: { id: 'item:w', scope: 'one' } },
    ]);
  });

  test('the menu asks once for a plain event, then deletes; cancelling leaves it', async () => {
    const h = open();
    expect(await h.deletion.deleteFromMenu('item:plain')).toBe(false);
    expect(h.written).toEqual([]);
    h.answers.push({ ok: true });
    expect(await h.deletion.deleteFromMenu('item:plain')).toBe(true);
    expect(h.asked.map((request) => request.title)).toEqual([
      'Delete this event?',
      'Delete this event?',
    ]);
    expect(h.asked[0]).toMatchObject({ text: 'Undo can restore it.', confirm: 'Delete event' });
    expect(core.session.record('item:plain')).toBeNull();
  });

  test('the menu’s question comes before the flow’s own when the note matters', async () => {
    const h = open();
    h.answers.push({ ok: true }, { ok: true });
    expect(await h.deletion.deleteFromMenu('item:noted')).toBe(true);
    expect(h.asked.map((request) => request.title)).toEqual([
      'Delete this event?',
      'Delete Budget talk?',
    ]);
  });
});
