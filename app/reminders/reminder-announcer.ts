// Telling the user about a firing: a system notification where the platform allows one, and a
// banner, at once when the page is in view, else once it comes back into view, and then only if
// the reminder still shows and has not fired again since.
//
//   const announcer = new ReminderAnnouncer({ core, notifications, banners, page });
//   announcer.announce({ id: 'item:x', key: 'r1', fired: '2026-02-04T09:45:00', late: false }, now);
//   announcer.flush(now);       // the queue, while the page is in view
import type { ReminderCalls, ReminderEntry } from '../core/reminders';
import type { SessionCalls, VaultRecord } from '../core/session';
import type { LocalDateTime } from '../core/time';
import type { PageVisibility } from './page-visibility';
import { entryOf } from './reminder-banners';
import type { Announcement, Announcer } from './reminder-scheduler';
import type { SystemNotifications } from './system-notifications';

export const SETTINGS_ID = 'settings:main';

export interface AnnouncerCore {
  readonly reminders: Pick<ReminderCalls, 'isShowing' | 'notificationText'>;
  readonly session: Pick<SessionCalls, 'record'>;
}

// Where banners go and records open (`ReminderBanners`).
export interface BannerShelf {
  show(record: VaultRecord, entry: ReminderEntry, late: boolean): void;
  open(id: string): void;
}

export interface ReminderAnnouncerOptions {
  core: AnnouncerCore;
  notifications: SystemNotifications;
  banners: BannerShelf;
  page: Pick<PageVisibility, 'visible'>;
}

export class ReminderAnnouncer implements Announcer {
  readonly #core: AnnouncerCore;
  readonly #notifications: SystemNotifications;
  readonly #banners: BannerShelf;
  readonly #page: Pick<PageVisibility, 'visible'>;
  #queue: Announcement[] = [];

  constructor({ core, notifications, banners, page }: ReminderAnnouncerOptions) {
    this.#core = core;
    this.#notifications = notifications;
    this.#banners = banners;
    this.#page = page;
  }

  get queued(): readonly Announcement[] {
    return this.#queue;
  }

  announce(announcement: Announcement): void {
    const found = this.#read(announcement);
    if (!found) return;
    const { record, entry } = found;
    const text = this.#core.reminders.notificationText(
      record,
      entry,
      this.#lockScreenSafe(),
      announcement.fired,
    );
    this.#notifications.show(text, `${record.id}#${entry.key}`, () =>
      this.#banners.open(record.id),
    );
    if (this.#page.visible()) this.#banners.show(record, entry, announcement.late);
    else this.#queue.push(announcement);
  }

  flush(now: LocalDateTime): void {
    if (!this.#page.visible() || this.#queue.length === 0) return;
    const waiting = this.#queue;
    this.#queue = [];
    for (const announcement of waiting) {
      const found = this.#read(announcement);
      if (!found || found.entry.fired !== announcement.fired) continue;
      if (!this.#core.reminders.isShowing(found.record, found.entry, now)) continue;
      this.#banners.show(found.record, found.entry, announcement.late);
    }
  }

  #read({ id, key }: Announcement): { record: VaultRecord; entry: ReminderEntry } | undefined {
    const record = this.#core.session.record(id);
    const entry = record && entryOf(record, key);
    return record && entry ? { record, entry } : undefined;
  }

  // Notification texts name nothing unless the user allowed it in the settings.
  #lockScreenSafe(): boolean {
    const settings = this.#core.session.record(SETTINGS_ID)?.reminders as
      { lockScreenSafe?: unknown } | undefined;
    return settings?.lockScreenSafe !== false;
  }
}
