// The year of month buttons in the month picker, with paging by year and a keyboard focus that
// walks the months (arrows by month and by row of three, Page Up and Page Down by year, Home and
// End to the year's ends).
import type { Day, MonthKey } from '../core/time';
import { firstDayOf, monthOf } from './month-key';
import type { PickerCore } from './picker-request';

export const MONTH_COLUMNS = 3;

// Months moved by each key.
const MONTH_STEPS = new Map([
  ['ArrowLeft', -1],
  ['ArrowRight', 1],
  ['ArrowUp', -MONTH_COLUMNS],
  ['ArrowDown', MONTH_COLUMNS],
  ['PageUp', -12],
  ['PageDown', 12],
]);

export interface MonthCell {
  month: MonthKey;
  // "Jan".
  short: string;
  // "January 2026".
  label: string;
  current: boolean;
  picked: boolean;
}

export interface MonthGridStart {
  value?: MonthKey | null;
  near?: Day;
  today: Day;
}

export class MonthGrid {
  readonly #core: PickerCore;
  readonly #today: Day;
  readonly #picked: MonthKey | null;
  // The first day of the first month of the shown year.
  #year = $state('');
  #focus = $state('');

  constructor(core: PickerCore, { value, near, today }: MonthGridStart) {
    this.#core = core;
    this.#today = today;
    this.#picked = value ?? null;
    this.#focus = value ?? monthOf(near ?? today);
    this.#year = januaryOf(this.#focus);
  }

  get title(): string {
    return this.#year.slice(0, 4);
  }

  get focus(): MonthKey {
    return this.#focus;
  }

  readonly #cells = $derived.by((): readonly MonthCell[] => this.#assemble(this.#year));

  get cells(): readonly MonthCell[] {
    return this.#cells;
  }

  previous(): void {
    this.#step(-12);
  }

  next(): void {
    this.#step(12);
  }

  move(key: string): boolean {
    if (key === 'Home' || key === 'End') {
      const january = januaryOf(this.#focus);
      this.#focusOn(key === 'Home' ? january : this.#core.time.addMonths(january, 11));
      return true;
    }
    const step = MONTH_STEPS.get(key);
    if (step === undefined) return false;
    this.#step(step);
    return true;
  }

  #step(months: number): void {
    this.#focusOn(this.#core.time.addMonths(firstDayOf(this.#focus), months));
  }

  #focusOn(day: Day): void {
    this.#focus = monthOf(day);
    if (januaryOf(this.#focus) !== this.#year) this.#year = januaryOf(this.#focus);
  }

  #assemble(january: Day): readonly MonthCell[] {
    const { time, calendar } = this.#core;
    const current = monthOf(this.#today);
    return Array.from({ length: 12 }, (_, index) => {
      const first = time.addMonths(january, index);
      const month = monthOf(first);
      return {
        month,
        // With a reference in its own year the label is the short name alone.
        short: time.monthLabel(first, first),
        label: calendar.period('month', first).title,
        current: month === current,
        picked: month === this.#picked,
      };
    });
  }
}

function januaryOf(month: MonthKey | Day): Day {
  return `${month.slice(0, 4)}-01-01`;
}
