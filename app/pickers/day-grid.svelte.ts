// The month of day buttons in the day picker: six weeks from the Monday on or before the 1st,
// with the month's title, paging, and a keyboard focus that walks the days (arrows by day and
// week, Page Up and Page Down by month, Home and End to the week's ends). Every day comes from
// the core; the grid only lines the answers up.
import type { Day, TimeCalls } from '../core/time';
import { monthOf } from './month-key';
import type { PickerCore } from './picker-request';

export const GRID_DAYS = 42;
export const WEEKDAY_HEADER = ['Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa', 'Su'] as const;

// Where each key takes the focused day.
const DAY_MOVES = new Map<string, (time: TimeCalls, focus: Day) => Day>([
  ['ArrowLeft', (time, focus) => time.addDays(focus, -1)],
  ['ArrowRight', (time, focus) => time.addDays(focus, 1)],
  ['ArrowUp', (time, focus) => time.addDays(focus, -7)],
  ['ArrowDown', (time, focus) => time.addDays(focus, 7)],
  ['PageUp', (time, focus) => time.addMonths(focus, -1)],
  ['PageDown', (time, focus) => time.addMonths(focus, 1)],
  ['Home', (time, focus) => time.weekStart(focus)],
  ['End', (time, focus) => time.addDays(time.weekStart(focus), 6)],
]);

export interface DayCell {
  day: Day;
  number: number;
  // Whether the day is in the shown month; the others are dimmed.
  inMonth: boolean;
  weekend: boolean;
  today: boolean;
  picked: boolean;
  label: string;
}

export interface DayGridStart {
  value?: Day | null;
  near?: Day;
  today: Day;
}

export class DayGrid {
  readonly #core: PickerCore;
  readonly #today: Day;
  readonly #picked: Day | null;
  // The first of the shown month.
  #shown = $state('');
  #focus = $state('');

  constructor(core: PickerCore, { value, near, today }: DayGridStart) {
    this.#core = core;
    this.#today = today;
    this.#picked = value ?? null;
    this.#focus = value ?? near ?? today;
    this.#shown = core.time.monthStart(this.#focus);
  }

  // "<full month name> <year>".
  get title(): string {
    return this.#core.calendar.period('month', this.#shown).title;
  }

  get focus(): Day {
    return this.#focus;
  }

  readonly #cells = $derived.by((): readonly DayCell[] => this.#assemble(this.#shown));

  get cells(): readonly DayCell[] {
    return this.#cells;
  }

  previous(): void {
    this.#page(-1);
  }

  next(): void {
    this.#page(1);
  }

  // Moves the keyboard focus for a key; false when the key is not the grid's.
  move(key: string): boolean {
    const target = DAY_MOVES.get(key);
    if (!target) return false;
    this.#focusOn(target(this.#core.time, this.#focus));
    return true;
  }

  #page(months: number): void {
    this.#focusOn(this.#core.time.addMonths(this.#focus, months));
  }

  // The shown month follows the focus, so a step past the month's edge turns the page.
  #focusOn(day: Day): void {
    this.#focus = day;
    if (monthOf(day) !== monthOf(this.#shown)) this.#shown = this.#core.time.monthStart(day);
  }

  #assemble(first: Day): readonly DayCell[] {
    const { time } = this.#core;
    const monday = time.weekStart(first);
    const month = monthOf(first);
    return Array.from({ length: GRID_DAYS }, (_, index) => {
      const day = time.addDays(monday, index);
      return {
        day,
        number: Number(day.slice(8, 10)),
        inMonth: monthOf(day) === month,
        // Weeks start on Monday, so the last two columns are the weekend.
        weekend: index % 7 >= 5,
        today: day === this.#today,
        picked: day === this.#picked,
        label: time.longDayLabel(day),
      };
    });
  }
}
