import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { DatePicker } from './date-picker.svelte';
import type { Picked, PickerRequest } from './picker-request';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

// 2026-02-11 is a Wednesday.
const TODAY = '2026-02-11';

function openPicker(request: Partial<PickerRequest> = {}, today = TODAY) {
  const picked: (Picked | null)[] = [];
  const picker = new DatePicker(
    { kind: 'date', label: 'Start', onpick: () => {}, ...request },
    core,
    today,
    (value) => picked.push(value),
  );
  return { picker, picked };
}

function presets(picker: DatePicker): Record<string, [Picked | null, string]> {
  return Object.fromEntries(picker.rows.map((row) => [row.label, [row.value, row.valueLabel]]));
}

describe('presets', () => {
  test.each([
    ['2026-02-09', 'Monday'],
    ['2026-02-11', 'Wednesday'],
    ['2026-02-14', 'Saturday'],
    ['2026-02-15', 'Sunday'],
  ])('"Next week" is the Monday after this week on %s (%s)', (today) => {
    const { picker } = openPicker({}, today);
    expect(presets(picker)['Next week']).toEqual(['2026-02-16', '16. 2.']);
  });

  test('days offer today, tomorrow, the weekend, next week and no date', () => {
    const { picker } = openPicker();
    expect(presets(picker)).toEqual({
      Today: ['2026-02-11', '11. 2.'],
      Tomorrow: ['2026-02-12', '12. 2.'],
      'This weekend': ['2026-02-14', '14. 2.'],
      'Next week': ['2026-02-16', '16. 2.'],
      'No date': [null, ''],
    });
  });

  test('near a reference the presets look back', () => {
    const { picker } = openPicker({ near: '2025-06-01', allowClear: false }, '2026-01-01');
    expect(presets(picker)).toEqual({
      Today: ['2026-01-01', '1. 1.'],
      Yesterday: ['2025-12-31', '31. 12. 2025'],
    });
    expect(picker.mode.placeholder).toBe('12. 10., 12. 10. 2026, yesterday');
  });

  test('months offer this month and last month, across the turn of the year', () => {
    const { picker } = openPicker({ month: true }, '2026-01-15');
    expect(presets(picker)).toEqual({
      'This month': ['2026-01', 'Jan'],
      'Last month': ['2025-12', 'Dec 2025'],
      'No month': [null, ''],
    });
    expect(picker.mode.placeholder).toBe('aug, 8. 2026, 2026-08');
  });
});

describe('typed text', () => {
  test.each([
    [{}, '14. 3.', '2026-03-14', '14. 3.'],
    [{}, 'tomorrow', '2026-02-12', '12. 2.'],
    [{}, 'jutri', '2026-02-12', '12. 2.'],
    // Without a reference a past date means next year's; near one, the closest.
    [{}, '3. 2.', '2027-02-03', '3. 2. 2027'],
    [{ near: '2025-06-01' }, '14. 3.', '2025-03-14', '14. 3. 2025'],
    [{ month: true }, 'aug', '2025-08', 'Aug 2025'],
    [{ month: true, near: '2026-12-01' }, 'aug', '2026-08', 'Aug'],
    [{ month: true }, '2026-08', '2026-08', 'Aug'],
  ])('%o: "%s" reads as %s and shows "%s"; Enter picks it', (request, text, value, label) => {
    const { picker, picked } = openPicker(request);
    picker.type(text);
    expect(picker.reading).toEqual({ state: 'value', value, label });
    expect(picker.key('Enter')).toBe(true);
    expect(picked).toEqual([value]);
  });

  test.each([
    [{}, 'someday', 'Not a date'],
    [{}, '31. 2.', 'Not a date'],
    [{ month: true }, 'smarch', 'Not a month'],
    [{ month: true }, '13. 2026', 'Not a month'],
  ])(
    '%o: "%s" is refused with "%s", keeps its text and Enter picks nothing',
    (request, text, message) => {
      const { picker, picked } = openPicker(request);
      picker.type(text);
      expect(picker.reading).toEqual({ state: 'refused', message });
      picker.key('Enter');
      expect(picked).toEqual([]);
      expect(picker.text).toBe(text);
    },
  );

  test('blank text reads as nothing and shows nothing', () => {
    const { picker } = openPicker();
    picker.type('   ');
    expect(picker.reading).toEqual({ state: 'empty' });
  });
});

describe('rows and keys', () => {
  test('arrows move the active row and wrap; typing goes back to the first; Enter on an empty field picks the row', () => {
    const { picker, picked } = openPicker();
    expect(picker.active).toBe(0);
    picker.key('ArrowUp');
    expect(picker.rows[picker.active]?.label).toBe('No date');
    picker.key('ArrowDown');
    picker.key('ArrowDown');
    expect(picker.rows[picker.active]?.label).toBe('Tomorrow');
    picker.type('x');
    expect(picker.active).toBe(0);
    picker.type('');
    picker.key('ArrowDown');
    picker.key('Enter');
    expect(picked).toEqual(['2026-02-12']);
  });

  test('"No date" picks null, and without allowClear there is no such row', () => {
    const clearable = openPicker();
    clearable.picker.choose(clearable.picker.rows.length - 1);
    expect(clearable.picked).toEqual([null]);

    const required = openPicker({ allowClear: false });
    expect(required.picker.rows.map((row) => row.label)).toEqual([
      'Today',
      'Tomorrow',
      'This weekend',
      'Next week',
    ]);
    required.picker.key('ArrowUp');
    required.picker.key('Enter');
    expect(required.picked).toEqual(['2026-02-16']);
  });

  test('keys that are not the picker’s are left alone', () => {
    const { picker } = openPicker();
    expect(picker.key('a')).toBe(false);
    expect(picker.key('Tab')).toBe(false);
  });
});
