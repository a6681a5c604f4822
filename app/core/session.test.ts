import { expect, test } from 'vitest';
import { loadCore } from './index';

test('a document crosses the boundary as bytes and comes back byte for byte', async () => {
  const core = await loadCore();
  core.session.openNew();
  const stored = core.session.document();
  const text = new TextDecoder().decode(stored);
  expect(JSON.parse(text).recs).toHaveLength(16);

  // A stored document with spacing of its own and text outside ASCII keeps every byte.
  const custom = text.replace('"title":"Me"', '"title" : "Mé – ž"');
  expect(core.session.open(new TextEncoder().encode(custom))).toEqual({
    rev: 0,
    records: 16,
    bodies: 0,
    prefs: {},
    activity: 0,
  });
  expect(new TextDecoder().decode(core.session.document())).toBe(custom);
  expect(core.session.record('person:me')?.title).toBe('Mé – ž');

  expect(core.session.open(new TextEncoder().encode('{"version":2}'))).toEqual({ error: 'Invalid Atrium vault' });
  core.session.close();
});

test('a rejected call prepares no document', async () => {
  const core = await loadCore();
  core.session.openNew();
  const prepared = core.session.prepare({
    opId: 't1',
    op: 'view.bulk',
    args: { steps: [] },
    at: '2026-03-14T09:00:00',
    actor: { who: 'kalo', device: 'mac' },
  });
  expect(prepared).toEqual({
    outcome: { status: 'rejected', error: { name: 'OpError', code: 'invalid', message: 'Nothing selected' } },
  });
  expect(core.session.commit().committed).toBe(false);
  core.session.close();
});

test('a document handed over as a view holds the bytes a copy would', async () => {
  const core = await loadCore();
  core.session.openNew();
  const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
  vault.recs.push({
    id: 'todo:w',
    type: 'item',
    slug: 'w',
    title: 'Water plants',
    aliases: [],
    archived: null,
    created: '2026-03-01T09:00:00',
    updated: '2026-03-01T09:00:00',
    createdBy: 'kalo@mac',
    updatedBy: 'kalo@mac',
    task: { status: 'todo', done: null },
  });
  expect(core.session.open(new TextEncoder().encode(JSON.stringify(vault)))).toMatchObject({ records: 17 });
  const toggle = {
    opId: 't1',
    op: 'todo.toggle',
    args: { id: 'todo:w' },
    at: '2026-03-14T09:00:00',
    actor: { who: 'kalo', device: 'mac' },
  };

  const copy = core.session.prepare(toggle).document;
  core.session.discard();
  const inPlace = core.session.prepareInPlace(toggle).document!;
  expect(copy).toBeDefined();
  expect(new TextDecoder().decode(inPlace.bytes())).toBe(new TextDecoder().decode(copy));
  expect(inPlace.check('calendar')).toEqual({ version: 2 });
  // It stays where it is across other calls until the commit.
  core.session.summary();
  expect(new TextDecoder().decode(inPlace.bytes())).toBe(new TextDecoder().decode(copy));
  // A copy outlives later calls; the view is read before the next one.
  core.session.commit();
  expect(new TextDecoder().decode(core.session.documentView())).toBe(new TextDecoder().decode(copy));
  expect(JSON.parse(new TextDecoder().decode(copy)).recs[16].task.status).toBe('done');
  core.session.close();
});

// A document the check kept read is opened without reading it again, but only for the very
// same bytes: a session never opens on another document than the one it is handed.
test('a session opens on the kept document only for the same bytes', async () => {
  const core = await loadCore();
  core.session.openNew();
  const text = new TextDecoder().decode(core.session.document());
  core.session.close();
  const kept = new TextEncoder().encode(text.replace('"title":"Me"', '"title":"Kept"'));
  const other = new TextEncoder().encode(text.replace('"title":"Me"', '"title":"Other"'));
  expect(other.length).toBe(kept.length + 1);
  const sameLength = new TextEncoder().encode(text.replace('"title":"Me"', '"title":"Kepz"'));

  for (const [opened, title] of [
    [other, 'Other'],
    [sameLength, 'Kepz'],
    [kept, 'Kept'],
  ] as const) {
    expect(core.vault.checkDocument(kept, 'calendar', true)).toEqual({ version: 2 });
    expect(core.session.open(opened)).toMatchObject({ records: 16 });
    expect(core.session.record('person:me')?.title).toBe(title);
    core.session.close();
  }
  // Opening takes the kept document: the next open of its bytes reads them.
  expect(core.session.open(kept)).toMatchObject({ records: 16 });
  expect(core.session.record('person:me')?.title).toBe('Kept');
  core.session.close();
});
