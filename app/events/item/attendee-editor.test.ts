import { afterAll, beforeAll, expect, test, vi } from 'vitest';
import { loadCore, type Core } from '../../core';
import type { AttendeeEntry } from '../../core/calendar';
import { AttendeeEditor } from './attendee-editor.svelte';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
  core.session.openNew();
});
afterAll(() => core.session.close());

function editorOver(attendees: string[], failure?: string) {
  const save = vi.fn(async (base: string[], entries: AttendeeEntry[]) => {
    void base;
    void entries;
    return failure;
  });
  const editor = new AttendeeEditor({ calendar: core.calendar, attendees: () => attendees, save });
  return { editor, save };
}

test('saving reads the text against the list read when editing began', async () => {
  const attendees = ['person:me'];
  const { editor, save } = editorOver(attendees);
  editor.begin();
  expect(editor.text).toBe(editor.lines[0]);
  // Changed under the edit: the save still names what the edit began from.
  attendees.push('person:other');
  editor.text += '\nBo <BO@Example.com>';
  await editor.save();
  expect(save).toHaveBeenCalledWith(
    ['person:me'],
    [expect.objectContaining({ id: 'person:me' }), { name: 'Bo', email: 'bo@example.com' }],
  );
  expect(editor.editing).toBe(false);
});

test('text the core refuses, and a refused save, stay in the editor with their message', async () => {
  const refused = editorOver([]);
  refused.editor.begin();
  refused.editor.text = 'x'.repeat(30001);
  await refused.editor.save();
  expect(refused.editor.error).toBe('Add up to 100 attendees.');
  expect(refused.save).not.toHaveBeenCalled();

  const stale = editorOver(
    [],
    'Attendees changed while editing. Cancel and reopen to load the latest list.',
  );
  stale.editor.begin();
  stale.editor.text = 'Ana';
  await stale.editor.save();
  expect([stale.editor.editing, stale.editor.error]).toEqual([
    true,
    'Attendees changed while editing. Cancel and reopen to load the latest list.',
  ]);
});
