// The page's one polite live region: short announcements for assistive technology of things
// that happen without a visible focus change (a tool moved, a view changed). Saying the same
// thing twice in quick succession is noise, so a repeat within 1.5 s is dropped.
//
//   announce('Week of 3. 2.');
//
// A module, like the toasts: announcements come from state classes and helpers as well as from
// components, and there is one region for the page.

export const REPEAT_QUIET_MS = 1500;

export interface Announcement {
  text: string;
  // Counts announcements, so the region writes a fresh node even for a text said before (a
  // screen reader announces additions, not an unchanged node).
  serial: number;
}

export class LiveRegion {
  current = $state.raw<Announcement | undefined>(undefined);
  #lastAt = -Infinity;
  #serial = 0;

  // Whether the text was written to the region.
  announce(text: string): boolean {
    if (!text.trim()) return false;
    const now = Date.now();
    if (this.current?.text === text && now - this.#lastAt < REPEAT_QUIET_MS) return false;
    this.#lastAt = now;
    this.current = { text, serial: ++this.#serial };
    return true;
  }
}

export const liveRegion = new LiveRegion();

export function announce(text: string): boolean {
  return liveRegion.announce(text);
}
