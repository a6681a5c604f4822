// The application clock: `now` and `today` as wall-clock values in Europe/Ljubljana, whatever
// the device's own zone, read again every 15 seconds.
//
//   const clock = new AppClock();
//   clock.start();          // reads at once, then every 15 s
//   clock.now;              // '2026-02-03T14:30:05'
//   clock.stop();
import type { Day, LocalDateTime } from '../core/time';

export const CLOCK_ZONE = 'Europe/Ljubljana';
export const CLOCK_REFRESH_MS = 15e3;
const BEFORE_START: LocalDateTime = '2026-01-01T00:00:00';

// Built once and reused: formatters are costly to make.
const formatter = new Intl.DateTimeFormat('en-US', {
  timeZone: CLOCK_ZONE,
  calendar: 'gregory',
  numberingSystem: 'latn',
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hourCycle: 'h23',
});

// Wall-clock milliseconds of the instant's reading in Ljubljana (fields read as UTC), with the
// instant's own milliseconds added.
export function wallClockMillis(instant: number): number {
  const parts: Record<string, number> = {};
  for (const part of formatter.formatToParts(new Date(instant))) {
    if (part.type !== 'literal') parts[part.type] = Number(part.value);
  }
  const fields = Date.UTC(parts.year, parts.month - 1, parts.day, parts.hour, parts.minute, parts.second);
  return fields + (((instant % 1000) + 1000) % 1000);
}

export function localNow(instant: number): LocalDateTime {
  return new Date(wallClockMillis(instant)).toISOString().slice(0, 19);
}

export class AppClock {
  now = $state.raw<LocalDateTime>(BEFORE_START);
  today = $state.raw<Day>(BEFORE_START.slice(0, 10));
  #timer: ReturnType<typeof setInterval> | undefined;
  readonly #readInstant: () => number;

  constructor(readInstant: () => number = Date.now) {
    this.#readInstant = readInstant;
  }

  // Reads the clock now and every 15 s until stopped; starting twice keeps one timer.
  start(): void {
    this.refresh();
    this.#timer ??= setInterval(() => this.refresh(), CLOCK_REFRESH_MS);
  }

  stop(): void {
    if (this.#timer !== undefined) clearInterval(this.#timer);
    this.#timer = undefined;
  }

  refresh(): void {
    const now = localNow(this.#readInstant());
    this.now = now;
    this.today = now.slice(0, 10);
  }
}
