// A fired reminder as a banner: its title and meta line, and what "Done", "Snooze…" and "Open"
// do. A banner stands only while what it says still holds: once its record's todo part, start
// or reminder entry changes, or the record goes, the banner goes too.
//
//   const reminderBanners = new ReminderBanners({ core, banners, write, menus, go, now });
//   reminderBanners.show(record, entry, late);
//   reminderBanners.stateChanged();        // after every change of the vault state
import type { Write } from '../backend/write';
import type { CatalogueCalls } from '../core/catalogue';
import type { ReminderCalls, ReminderEntry } from '../core/reminders';
import type { SessionCalls, VaultRecord } from '../core/session';
import type { LocalDateTime } from '../core/time';
import type { BannerStack, SnoozePoint } from '../overlays/banners';
import type { MenuHost, MenuItem } from '../overlays/menus';
import { isTodo, reminderRoute } from './reminder-route';

export const FALLBACK_TITLE = 'Reminder';

export interface BannerCore {
  readonly catalogue: Pick<CatalogueCalls, 'recordFacts'>;
  readonly reminders: Pick<ReminderCalls, 'bannerMeta' | 'presets'>;
  readonly session: Pick<SessionCalls, 'record'>;
}

export interface ReminderBannersOptions {
  core: BannerCore;
  banners: Pick<BannerStack, 'pushBanner' | 'dismissBanner' | 'banners'>;
  write: Write;
  menus: Pick<MenuHost, 'open'>;
  go: (route: string) => void;
  now: () => LocalDateTime;
  // Where the snooze menu opens when the banner's button could not be found.
  snoozeFallback: () => SnoozePoint;
}

interface Shown {
  id: string;
  key: string;
  // What the banner was made from: the record's todo part, its start, the reminder entry.
  made: string;
}

export function entryOf(record: VaultRecord, key: string): ReminderEntry | undefined {
  const list = record.reminders;
  return Array.isArray(list)
    ? (list as ReminderEntry[]).find((entry) => entry.key === key)
    : undefined;
}

export function bannerTitle(record: VaultRecord, entry: ReminderEntry): string {
  if (entry.label) return entry.label;
  return typeof record.title === 'string' && record.title !== '' ? record.title : FALLBACK_TITLE;
}

function madeOf(record: VaultRecord, entry: ReminderEntry | undefined): string {
  const time = record.time as { start?: unknown } | undefined;
  return JSON.stringify([record.task ?? null, time?.start ?? null, entry ?? null]);
}

export class ReminderBanners {
  readonly #core: BannerCore;
  readonly #banners: ReminderBannersOptions['banners'];
  readonly #write: Write;
  readonly #menus: Pick<MenuHost, 'open'>;
  readonly #go: (route: string) => void;
  readonly #now: () => LocalDateTime;
  readonly #snoozeFallback: () => SnoozePoint;
  readonly #shown = new Map<number, Shown>();

  constructor(options: ReminderBannersOptions) {
    this.#core = options.core;
    this.#banners = options.banners;
    this.#write = options.write;
    this.#menus = options.menus;
    this.#go = options.go;
    this.#now = options.now;
    this.#snoozeFallback = options.snoozeFallback;
  }

  show(record: VaultRecord, entry: ReminderEntry, late: boolean): void {
    const { id } = record;
    const { key } = entry;
    const banner = this.#banners.pushBanner({
      todo: id,
      key,
      title: bannerTitle(record, entry),
      meta: this.#core.reminders.bannerMeta(record, entry, late),
      onDone: () => this.#done(id, key),
      onSnooze: (at) => this.#offerSnooze(id, key, at),
      onOpen: () => this.open(id),
    });
    this.#shown.set(banner, { id, key, made: madeOf(record, entry) });
  }

  // Goes to the record (a banner's "Open", a notification's click).
  open(id: string): void {
    const record = this.#core.session.record(id);
    if (record) this.#go(reminderRoute(this.#core.catalogue, record));
  }

  stateChanged(): void {
    const standing = new Set(this.#banners.banners.map((banner) => banner.id));
    for (const [banner, shown] of this.#shown) {
      if (!standing.has(banner)) {
        this.#shown.delete(banner);
        continue;
      }
      const record = this.#core.session.record(shown.id);
      if (record && madeOf(record, entryOf(record, shown.key)) === shown.made) continue;
      this.#shown.delete(banner);
      this.#banners.dismissBanner(banner);
    }
  }

  // A todo is completed; any other record's reminder is marked done.
  #done(id: string, key: string): void {
    const record = this.#core.session.record(id);
    if (!record) return;
    if (isTodo(record)) void this.#write('todo.toggle', { id });
    else void this.#write('reminder.handle', { id, key });
  }

  #offerSnooze(id: string, key: string, at: SnoozePoint | undefined): void {
    const items: MenuItem[] = this.#core.reminders.presets(this.#now()).snooze.map((choice) => ({
      id: choice.key,
      label: choice.label,
      hint: choice.dayLabel,
      run: () => void this.#write('reminder.snooze', { id, key, until: choice.at }),
    }));
    this.#menus.open(at ?? this.#snoozeFallback(), items, { label: 'Snooze', overBanners: true });
  }
}
