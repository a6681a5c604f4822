// The reminder offsets of a new event: minutes before its start (0 = at the start), each at most
// once, in the order they were chosen. The first row is the "Reminder" select (with "None");
// every further offset gets its own row with a select and a remove button.
//
//   const reminders = new ReminderOffsets([-15]);
//   reminders.add();              // [-15, 0]: the first choice not yet taken
//   reminders.choose(1, -15);     // [-15]: choosing a value already there merges the rows
//   reminders.choose(0, null);    // []: "None" removes the row
export interface ReminderChoice {
  value: number;
  label: string;
}

export const REMINDER_CHOICES: readonly ReminderChoice[] = [
  { value: 0, label: 'At start' },
  { value: -5, label: '5 minutes before' },
  { value: -10, label: '10 minutes before' },
  { value: -15, label: '15 minutes before' },
  { value: -30, label: '30 minutes before' },
  { value: -60, label: '1 hour before' },
  { value: -1440, label: '1 day before' },
  { value: -10080, label: '1 week before' },
];

// The longest offset a reminder may have: a year before the start.
export const LONGEST_OFFSET = -525600;

export function isReminderOffset(value: number): boolean {
  return Number.isInteger(value) && value >= LONGEST_OFFSET && value <= 0;
}

// A listed offset by its label; any other by its minutes.
export function offsetLabel(value: number): string {
  return (
    REMINDER_CHOICES.find((choice) => choice.value === value)?.label ??
    `${Math.abs(value)} minutes before`
  );
}

// The offsets in order without repeats.
function distinct(offsets: readonly number[]): number[] {
  return [...new Set(offsets)];
}

export class ReminderOffsets {
  #offsets = $state.raw<number[]>([]);

  constructor(offsets: readonly number[] = []) {
    this.#offsets = distinct(offsets);
  }

  get list(): readonly number[] {
    return this.#offsets;
  }

  // A row's choices: the listed ones, and the row's own value when it is not listed.
  choicesFor(row: number): readonly ReminderChoice[] {
    const value = this.#offsets[row];
    if (value === undefined || REMINDER_CHOICES.some((choice) => choice.value === value))
      return REMINDER_CHOICES;
    return [...REMINDER_CHOICES, { value, label: offsetLabel(value) }];
  }

  // What a row's select chose; null is "None", which removes the row.
  choose(row: number, value: number | null): void {
    const next = [...this.#offsets];
    if (value === null) next.splice(row, 1);
    else if (row >= next.length) next.push(value);
    else next[row] = value;
    this.#offsets = distinct(next);
  }

  remove(row: number): void {
    this.#offsets = this.#offsets.filter((_, index) => index !== row);
  }

  // The first choice not in the list yet.
  get nextFree(): number | undefined {
    return REMINDER_CHOICES.find((choice) => !this.#offsets.includes(choice.value))?.value;
  }

  add(): void {
    const free = this.nextFree;
    if (free !== undefined) this.#offsets = [...this.#offsets, free];
  }

  replace(offsets: readonly number[]): void {
    this.#offsets = distinct(offsets);
  }
}
