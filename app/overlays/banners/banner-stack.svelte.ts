// The reminder banners: the newest three, each leaving after 12 s, a banner for the same record
// and reminder key replacing the earlier one. The newest banner holds the overlay stack's
// `banner` entry, so Escape (with nothing above it open) dismisses it, and then the next newest.
//
//   const banners = new BannerStack(overlays);
//   banners.pushBanner({ todo: 'item:…', key: 'r1', title: 'Call Ana', meta: 'Reminder · 09:00',
//     onDone, onSnooze, onOpen });
//   banners.dismissWhere((banner) => banner.todo === changedId);
//
// What Done, Snooze and Open do belongs to the reminders; a banner shows those buttons only for
// the callbacks it is given, and each of them first dismisses the banner.
import type { OverlayHandle, OverlayStack } from '../overlay-stack.svelte';
import { TimedList } from '../toasts/timed-list.svelte';

export const BANNER_MS = 12_000;
export const BANNERS_KEPT = 3;
// A banner under the pointer or focus keeps at least this long once left.
export const BANNER_PAUSE_FLOOR_MS = 1500;

// Where "Snooze…" was asked from, for the menu of snooze choices to open at: the button's
// lower left corner. A point, since the banner (and the button) leaves first.
export interface SnoozePoint {
  x: number;
  y: number;
}

export interface BannerRequest {
  // The record the reminder belongs to; a banner with one is a reminder banner.
  todo?: string;
  // The reminder entry's key within that record.
  key?: string;
  title: string;
  meta: string;
  onDone?: () => void;
  onSnooze?: (at: SnoozePoint | undefined) => void;
  onOpen?: () => void;
}

export interface Banner extends BannerRequest {
  readonly id: number;
}

export class BannerStack {
  // True from the first push on: the "Reminders" region is made then and stays.
  hostShown = $state.raw(false);
  readonly #shown: TimedList<Banner>;
  readonly #entry: OverlayHandle | undefined;
  // The banner that holds the stack entry now.
  #entryFor: number | undefined;

  // Without a stack (tests of the list alone) nothing is registered for Escape.
  constructor(stack?: OverlayStack) {
    this.#entry = stack?.handle('banner');
    this.#shown = new TimedList<Banner>({
      kept: BANNERS_KEPT,
      ms: BANNER_MS,
      pauseFloor: BANNER_PAUSE_FLOOR_MS,
      onChange: () => this.#holdNewest(),
    });
  }

  // Oldest first.
  get banners(): readonly Banner[] {
    return this.#shown.list;
  }

  // The newest banner tied to a record: the one Alt+D and Alt+H act on.
  get newestReminder(): Banner | undefined {
    return this.banners.findLast((banner) => banner.todo !== undefined);
  }

  pushBanner(request: BannerRequest): number {
    if (request.todo !== undefined) {
      const { todo, key } = request;
      this.#shown.dismissWhere((banner) => banner.todo === todo && banner.key === key);
    }
    const banner: Banner = { ...request, id: this.#shown.nextId() };
    this.hostShown = true;
    this.#shown.add(banner);
    return banner.id;
  }

  dismissBanner(id: number): void {
    this.#shown.dismiss(id);
  }

  // For the reminders: a banner whose record, todo part, start or reminder entry changed goes.
  dismissWhere(matches: (banner: Banner) => boolean): number {
    return this.#shown.dismissWhere(matches);
  }

  pauseBanner(id: number): void {
    this.#shown.pause(id);
  }

  resumeBanner(id: number): void {
    this.#shown.resume(id);
  }

  done(id: number): void {
    this.#leaveThen(id, (banner) => banner.onDone?.());
  }

  snooze(id: number, at?: SnoozePoint): void {
    this.#leaveThen(id, (banner) => banner.onSnooze?.(at));
  }

  open(id: number): void {
    this.#leaveThen(id, (banner) => banner.onOpen?.());
  }

  clear(): void {
    this.#shown.clear();
  }

  #leaveThen(id: number, run: (banner: Banner) => void): void {
    const banner = this.banners.find((known) => known.id === id);
    if (!banner) return;
    this.dismissBanner(id);
    run(banner);
  }

  // Moves the stack entry to the newest banner after every change of the list.
  #holdNewest(): void {
    if (!this.#entry) return;
    const newest = this.banners.at(-1)?.id;
    if (newest === this.#entryFor && this.#entry.isOpen === (newest !== undefined)) return;
    this.#entryFor = newest;
    if (newest === undefined) this.#entry.release();
    else this.#entry.open(() => this.dismissBanner(newest));
  }
}
