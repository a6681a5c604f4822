// What differs between choosing a day and choosing a month: how typed text is read, how a value
// is shown, the presets and the words. The picker panel and the date field share it, so a typed
// "14. 3." means the same in both.
import type { Day } from '../core/time';
import { firstDayOf, monthOf } from './month-key';
import type { Picked, PickerCore } from './picker-request';

export interface Preset {
  label: string;
  value: Picked;
  // The value as the picker shows it beside the preset's name.
  valueLabel: string;
}

export interface PickerMode {
  readonly placeholder: string;
  // Shown under the field when the text does not read as a value.
  readonly refusal: string;
  // The row that picks no value.
  readonly clearLabel: string;
  // The value typed text names, or null; empty text names nothing.
  read(text: string): Picked | null;
  labelOf(value: Picked): string;
  presets(): readonly Preset[];
}

export interface ModeRequest {
  month?: boolean;
  near?: Day;
}

export function pickerMode(core: PickerCore, request: ModeRequest, today: Day): PickerMode {
  return request.month ? monthMode(core, request.near, today) : dayMode(core, request.near, today);
}

function dayMode(core: PickerCore, near: Day | undefined, today: Day): PickerMode {
  const { time } = core;
  const labelOf = (day: Picked): string => time.dayLabel(day, today);
  const preset = (label: string, value: Day | null): Preset[] =>
    value ? [{ label, value, valueLabel: labelOf(value) }] : [];
  return {
    // Near a reference the useful words are past dates, so the hint shows those.
    placeholder: near ? '12. 10., 12. 10. 2026, yesterday' : 'fri, jutri, 1. 11., +7d',
    refusal: 'Not a date',
    clearLabel: 'No date',
    read: (text) => (text.trim() === '' ? null : time.parseDay(text, today, near)),
    labelOf,
    presets: () =>
      near
        ? [...preset('Today', today), ...preset('Yesterday', time.addDays(today, -1))]
        : [
            ...preset('Today', today),
            ...preset('Tomorrow', time.addDays(today, 1)),
            ...preset('This weekend', time.parseDay('weekend', today)),
            // The Monday of next week, whatever today's weekday.
            ...preset('Next week', time.addDays(time.weekStart(today), 7)),
          ],
  };
}

function monthMode(core: PickerCore, near: Day | undefined, today: Day): PickerMode {
  const { time } = core;
  const labelOf = (month: Picked): string => time.monthLabel(firstDayOf(month), today);
  const preset = (label: string, value: Picked): Preset => ({
    label,
    value,
    valueLabel: labelOf(value),
  });
  return {
    placeholder: 'aug, 8. 2026, 2026-08',
    refusal: 'Not a month',
    clearLabel: 'No month',
    read: (text) => (text.trim() === '' ? null : time.parseMonth(text, near ?? today)),
    labelOf,
    presets: () => [
      preset('This month', monthOf(today)),
      preset('Last month', monthOf(time.addMonths(today, -1))),
    ],
  };
}
