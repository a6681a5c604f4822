// Scroll memory: where the main region and every element with a `data-scroll-key` stood when a
// location was left, keyed by the location without its query (opening or closing a sheet does
// not make a different place).
//
//   memory.record('#/calendar/week/2026-01-05?sheet=event/a', { '#main': 420, agenda: 80 });
//   memory.positions('#/calendar/week/2026-01-05')   // { '#main': 420, agenda: 80 }
import { pathOf } from './location';

// Offsets in px by key: `#main` for the main region, else the element's `data-scroll-key`.
export type ScrollOffsets = Readonly<Record<string, number>>;

export class ScrollMemory {
  readonly #offsets = new Map<string, ScrollOffsets>();

  record(location: string, offsets: ScrollOffsets): void {
    this.#offsets.set(pathOf(location), offsets);
  }

  positions(location: string): ScrollOffsets | undefined {
    return this.#offsets.get(pathOf(location));
  }
}
