import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import type { Day } from '../core/time';
import { OverlayStack } from '../overlays/overlay-stack.svelte';
import { DateField } from './date-field.svelte';
import { PickerHost } from './picker-host.svelte';
import type { Picked } from './picker-request';
import { fakeAnchor, FakeKeys } from './picker-testing';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

interface FieldSetup {
  value?: Picked | null;
  month?: boolean;
  near?: Day;
  allowClear?: boolean;
}

// A form's field: `changes` records what the form was told.
function makeField({ value = null, month, near, allowClear }: FieldSetup = {}) {
  const host = new PickerHost({
    core,
    overlays: new OverlayStack(),
    today: () => '2026-02-11',
    keys: new FakeKeys(),
  });
  const form = { value, changes: [] as (Picked | null)[] };
  const field = new DateField({
    host,
    label: () => 'Start',
    value: () => form.value,
    month: () => month ?? false,
    near: () => near,
    allowClear: () => allowClear ?? true,
    onchange: (next) => {
      form.value = next;
      form.changes.push(next);
    },
  });
  return { field, form, host };
}

describe('typing', () => {
  test.each([
    [{}, '14. 3.', '2026-03-14', '14. 3.'],
    [{}, 'tomorrow', '2026-02-12', '12. 2.'],
    [{ near: '2025-06-01' }, '14. 3.', '2025-03-14', '14. 3. 2025'],
    [{ month: true }, 'aug 2026', '2026-08', 'Aug'],
  ])('%o: "%s" becomes %s and is shown as "%s"', (setup, text, value, shown) => {
    const { field, form } = makeField(setup);
    field.input(text);
    field.commit();
    expect(form.changes).toEqual([value]);
    expect(field.text).toBe(shown);
  });

  test.each([
    [{}, 'someday', 'Not a date'],
    [{ month: true }, 'smarch', 'Not a month'],
  ])('%o: "%s" is refused with "%s" and stays in the field', (setup, text, refusal) => {
    const { field, form } = makeField({ ...setup, value: null });
    field.input(text);
    field.commit();
    expect([field.text, field.refusal, form.changes]).toEqual([text, refusal, []]);
    // Typing again clears the refusal until the next reading.
    field.input(`${text}!`);
    expect(field.refusal).toBe('');
  });

  test('the shown value is not read again, so a past day keeps its year', () => {
    const { field, form } = makeField({ value: '2026-01-05' });
    expect(field.text).toBe('5. 1.');
    field.commit();
    expect(form.changes).toEqual([]);
    form.value = '2025-12-24';
    expect(field.text).toBe('24. 12. 2025');
  });

  test('emptying clears the value only when the field allows it', () => {
    const clearable = makeField({ value: '2026-03-01' });
    clearable.field.input('  ');
    clearable.field.commit();
    expect([clearable.form.changes, clearable.field.text]).toEqual([[null], '']);

    const required = makeField({ value: '2026-03-01', allowClear: false });
    required.field.input('');
    required.field.commit();
    expect([required.form.changes, required.field.text]).toEqual([[], '1. 3.']);
  });
});

describe('the picker beside the field', () => {
  test('ArrowDown opens it with the field’s value and rules; a pick reaches the form and ends the draft', () => {
    const { field, form, host } = makeField({
      value: '2026-03-01',
      near: '2026-02-01',
      allowClear: false,
    });
    const anchor = fakeAnchor();
    field.input('nonsense');
    field.commit();
    const key = {
      key: 'ArrowDown',
      altKey: false,
      ctrlKey: false,
      metaKey: false,
      shiftKey: false,
      isComposing: false,
    };
    expect(field.key(key, anchor)).toBe(true);
    expect(host.request).toMatchObject({
      label: 'Start',
      anchor,
      value: '2026-03-01',
      near: '2026-02-01',
      month: false,
      allowClear: false,
    });
    expect(host.picker?.rows.map((row) => row.label)).toEqual(['Today', 'Yesterday']);

    host.picker?.pick('2026-03-20');
    expect([form.changes, field.text, field.refusal, anchor.focused]).toEqual([
      ['2026-03-20'],
      '20. 3.',
      '',
      1,
    ]);
  });

  test('a month field opens the month picker, and "No month" empties it', () => {
    const { field, form, host } = makeField({ value: '2026-02', month: true });
    field.openPicker(fakeAnchor());
    expect(host.picker?.grid.title).toBe('2026');
    host.picker?.choose(host.picker.rows.length - 1);
    expect([form.changes, field.text]).toEqual([[null], '']);
  });

  test('Enter reads a draft and is left alone otherwise', () => {
    const { field, form } = makeField();
    const enter = {
      key: 'Enter',
      altKey: false,
      ctrlKey: false,
      metaKey: false,
      shiftKey: false,
      isComposing: false,
    };
    expect(field.key(enter, fakeAnchor())).toBe(false);
    field.input('+7d');
    expect(field.key(enter, fakeAnchor())).toBe(true);
    expect(form.changes).toEqual(['2026-02-18']);
  });
});
