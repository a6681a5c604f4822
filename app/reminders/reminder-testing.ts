// The reminders over a real core in unit tests: a vault of chosen records, a clock the test
// moves, a page it hides and shows, a write it can refuse or hold, the real announcer and
// banners, and what reached the user (banners standing, notifications, the snooze menu).
//
//   const rig = await ReminderRig.open([storedEvent(…)], '2026-02-05T09:44:59');
//   await rig.tickAt('2026-02-05T09:45:00');
//   rig.shown();    // ['standup | Reminder · 09:45']
import type { Write } from '../backend/write';
import type { ReminderEntry } from '../core/reminders';
import type { OpError } from '../core/session';
import type { LocalDateTime } from '../core/time';
import { openVault, type TestVault } from '../events/item/reminders/vault-testing';
import { BannerStack } from '../overlays/banners';
import type { MenuItem, MenuOptions } from '../overlays/menus';
import type { PageVisibility } from './page-visibility';
import { ReminderAnnouncer } from './reminder-announcer';
import { ReminderBanners } from './reminder-banners';
import { ReminderScheduler } from './reminder-scheduler';
import { stampedRecord } from '../core/record-testing';

// The instant of a winter wall-clock time in Ljubljana (UTC+1).
export function instantOf(now: LocalDateTime): number {
  return Date.parse(`${now}+01:00`);
}

// A todo as the vault stores it: an item with a task part.
export function storedTodo(
  slug: string,
  title: string,
  task: Record<string, unknown>,
  reminders: ReminderEntry[],
): Record<string, unknown> {
  return stampedRecord({
    id: `item:${slug}`,
    type: 'item',
    slug,
    title,
    task: { status: 'todo', done: null, ...task },
    reminders,
  });
}

// Lets whatever a tick started (its writes) run to the end.
export function settled(): Promise<void> {
  return new Promise((done) => setImmediate(done));
}

const REFUSED: OpError = { name: 'OpError', code: 'invalid', message: 'Refused here' };

export interface Notified {
  text: string;
  tag: string;
  click: () => void;
}

export class ReminderRig {
  readonly vault: TestVault;
  readonly banners = new BannerStack();
  readonly reminderBanners: ReminderBanners;
  readonly announcer: ReminderAnnouncer;
  readonly scheduler: ReminderScheduler;
  readonly notified: Notified[] = [];
  readonly routes: string[] = [];
  readonly menus: { items: readonly MenuItem[]; options?: MenuOptions }[] = [];
  // Every firing the scheduler asked for, refused and held ones included.
  readonly fires: { id: string; key: string; at: string }[] = [];
  // While set, firings are refused, or wait for `release`.
  refuse = false;
  hold = false;
  #instant: number;
  #visible = true;
  readonly #onShown = new Set<() => void>();
  #held: (() => void)[] = [];

  static async open(records: Record<string, unknown>[], now: LocalDateTime): Promise<ReminderRig> {
    return new ReminderRig(await openVault(records), instantOf(now));
  }

  private constructor(vault: TestVault, instant: number) {
    this.vault = vault;
    this.#instant = instant;
    const core = vault.core;
    const write = this.#write;
    const page: PageVisibility = {
      visible: () => this.#visible,
      onShown: (run) => {
        this.#onShown.add(run);
        return () => this.#onShown.delete(run);
      },
    };
    this.reminderBanners = new ReminderBanners({
      core,
      banners: this.banners,
      write,
      menus: {
        open: (at, items, options) => {
          this.menus.push({ items, options });
          return { items, x: 0, y: 0, label: options?.label ?? '' };
        },
      },
      go: (route) => this.routes.push(route),
      now: () => core.time.ljubljanaNow(this.#instant),
      snoozeFallback: () => ({ x: 0, y: 0 }),
    });
    this.announcer = new ReminderAnnouncer({
      core,
      notifications: {
        show: (text, tag, click) => {
          this.notified.push({ text, tag, click });
          return true;
        },
      },
      banners: this.reminderBanners,
      page,
    });
    this.scheduler = new ReminderScheduler({
      core,
      write,
      instant: () => this.#instant,
      timers: { every: () => () => {} },
      page,
      announcer: this.announcer,
    });
    this.scheduler.start();
  }

  // "title | meta" of the banners standing, oldest first.
  shown(): string[] {
    return this.banners.banners.map((banner) => `${banner.title} | ${banner.meta}`);
  }

  setNow(now: LocalDateTime): void {
    this.#instant = instantOf(now);
  }

  async tickAt(now: LocalDateTime): Promise<void> {
    this.setNow(now);
    await this.scheduler.tick();
  }

  hide(): void {
    this.#visible = false;
  }

  // The page comes back into view, which asks for a tick.
  async show(): Promise<void> {
    this.#visible = true;
    for (const run of this.#onShown) run();
    await settled();
  }

  release(): void {
    for (const resume of this.#held.splice(0)) resume();
  }

  // A new scheduler over the same vault, as after a restart; this one stops.
  restart(): ReminderRig {
    this.scheduler.stop();
    this.banners.clear();
    return new ReminderRig(this.vault, this.#instant);
  }

  dispose(): void {
    this.scheduler.stop();
    this.banners.clear();
  }

  readonly #write: Write = async (op, args = {}, options = {}) => {
    if (op === 'reminder.fire') {
      this.fires.push(args as ReminderRig['fires'][number]);
      if (this.hold) await new Promise<void>((resume) => this.#held.push(resume));
      if (this.refuse) {
        options.onError?.(REFUSED);
        return undefined;
      }
    }
    return this.vault.write(op, args, options);
  };
}
