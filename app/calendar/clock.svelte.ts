// The application clock: `now` and `today` as wall-clock values in Europe/Ljubljana, whatever
// the device's own zone, read again every 15 seconds.
//
//   const clock = new AppClock(core.time);
//   clock.start();          // reads at once, then every 15 s
//   clock.now;              // '2026-02-03T14:30:05'
//   clock.stop();
import type { Day, LocalDateTime } from '../core/time';

// The one reading of an instant in the product's zone: the core's (`core.time`).
export interface ZoneReading {
  ljubljanaNow(instant: number): LocalDateTime;
}

export const CLOCK_REFRESH_MS = 15e3;
const BEFORE_START: LocalDateTime = '2026-01-01T00:00:00';

export class AppClock {
  now = $state.raw<LocalDateTime>(BEFORE_START);
  today = $state.raw<Day>(BEFORE_START.slice(0, 10));
  #timer: ReturnType<typeof setInterval> | undefined;
  readonly #zone: ZoneReading;
  readonly #readInstant: () => number;

  constructor(zone: ZoneReading, readInstant: () => number = Date.now) {
    this.#zone = zone;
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
    const now = this.#zone.ljubljanaNow(this.#readInstant());
    this.now = now;
    this.today = now.slice(0, 10);
  }
}
