// One open day or month picker: its field, what the field's text reads as, the rows (presets and
// "No date"), the active row and the grid. Keys on the field: ArrowDown and ArrowUp move the
// active row, wrapping; Enter picks what the text reads as, or the active row while the field is
// empty; typing makes the first row active again. Picking hands the value to the host, which
// closes the picker before the caller hears of it.
import type { Day } from '../core/time';
import { DayGrid } from './day-grid.svelte';
import { MonthGrid } from './month-grid.svelte';
import { pickerMode, type PickerMode, type Preset } from './picker-mode';
import type { Picked, PickerCore, PickerRequest } from './picker-request';

export type FieldReading =
  | { state: 'empty' }
  | { state: 'value'; value: Picked; label: string }
  | { state: 'refused'; message: string };

export interface PickerRow {
  label: string;
  value: Picked | null;
  valueLabel: string;
}

export class DatePicker {
  readonly request: PickerRequest;
  readonly mode: PickerMode;
  readonly grid: DayGrid | MonthGrid;
  readonly rows: readonly PickerRow[];
  readonly #pick: (value: Picked | null) => void;
  #text = $state('');
  #active = $state(0);

  constructor(
    request: PickerRequest,
    core: PickerCore,
    today: Day,
    pick: (value: Picked | null) => void,
  ) {
    this.request = request;
    this.#pick = pick;
    this.mode = pickerMode(core, request, today);
    const start = { value: request.value, near: request.near, today };
    this.grid = request.month ? new MonthGrid(core, start) : new DayGrid(core, start);
    const clear: PickerRow[] =
      request.allowClear === false
        ? []
        : [{ label: this.mode.clearLabel, value: null, valueLabel: '' }];
    this.rows = [...this.mode.presets().map(presetRow), ...clear];
  }

  get text(): string {
    return this.#text;
  }

  get active(): number {
    return this.#active;
  }

  readonly #reading = $derived.by((): FieldReading => {
    if (this.#text.trim() === '') return { state: 'empty' };
    const value = this.mode.read(this.#text);
    return value === null
      ? { state: 'refused', message: this.mode.refusal }
      : { state: 'value', value, label: this.mode.labelOf(value) };
  });

  get reading(): FieldReading {
    return this.#reading;
  }

  type(text: string): void {
    this.#text = text;
    this.#active = 0;
  }

  hover(index: number): void {
    if (index >= 0 && index < this.rows.length) this.#active = index;
  }

  // Handles a key typed in the field; false when the key is not the picker's.
  key(key: string): boolean {
    if (key === 'ArrowDown' || key === 'ArrowUp') {
      const count = this.rows.length;
      if (count > 0) this.#active = (this.#active + (key === 'ArrowDown' ? 1 : count - 1)) % count;
      return true;
    }
    if (key !== 'Enter') return false;
    const reading = this.#reading;
    if (reading.state === 'value') this.#pick(reading.value);
    else if (reading.state === 'empty' && this.rows[this.#active]) this.choose(this.#active);
    // Text that reads as nothing picks nothing: the refusal stays beside the text.
    return true;
  }

  choose(index: number): void {
    const row = this.rows[index];
    if (row) this.#pick(row.value);
  }

  // A grid button.
  pick(value: Picked): void {
    this.#pick(value);
  }
}

function presetRow(preset: Preset): PickerRow {
  return { label: preset.label, value: preset.value, valueLabel: preset.valueLabel };
}
