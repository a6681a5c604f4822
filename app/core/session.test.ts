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
  expect(core.session.open(new TextEncoder().encode(custom))).toEqual({ rev: 0, records: 16, bodies: 0 });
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
