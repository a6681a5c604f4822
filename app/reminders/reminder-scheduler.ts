// The reminder scheduler: once a second (and whenever the page is shown again) it fires the
// reminders that are due through `reminder.fire` as a rule, then announces each firing it has
// not seen before. Firings that were already in the vault when it started are never announced,
// so a restart or a reload stays quiet.
//
//   const scheduler = new ReminderScheduler({ core, write, instant: Date.now, page, announcer });
//   scheduler.start();
//   scheduler.stop();
import type { Write } from '../backend/write';
import type { CatalogueCalls } from '../core/catalogue';
import type { ReminderCalls, ReminderEntry } from '../core/reminders';
import type { SessionCalls, VaultRecord } from '../core/session';
import type { LocalDateTime, TimeCalls } from '../core/time';
import type { PageVisibility } from './page-visibility';

export const TICK_MS = 1000;
// A firing the vault refused is not tried again for this long.
export const BACK_OFF_MS = 300_000;
// A firing older than this when it is first seen (another window's, say) is stale news.
export const ANNOUNCE_WITHIN_MS = 600_000;
// The name of the performance measure around every tick.
export const TICK_MEASURE = 'vemo-reminder-tick';

export interface SchedulerCore {
  readonly catalogue: Pick<CatalogueCalls, 'dueReminders' | 'reminderFirings'>;
  readonly reminders: Pick<ReminderCalls, 'isLate' | 'isShowing'>;
  readonly session: Pick<SessionCalls, 'record' | 'summary'>;
  readonly time: Pick<TimeCalls, 'ljubljanaNow' | 'parseLocal'>;
}

// One new firing to tell the user about.
export interface Announcement {
  readonly id: string;
  readonly key: string;
  readonly fired: LocalDateTime;
  readonly late: boolean;
}

export interface Announcer {
  announce(announcement: Announcement): void;
  // Shows what waited for the page to become visible.
  flush(now: LocalDateTime): void;
}

export interface Timers {
  every(ms: number, run: () => void): () => void;
}

export interface SchedulerOptions {
  core: SchedulerCore;
  write: Write;
  // The current instant in milliseconds, read afresh by every tick.
  instant: () => number;
  timers: Timers;
  page: PageVisibility;
  announcer: Announcer;
}

// Record identity and entry key: one reminder.
function reminderKey(id: string, key: string): string {
  return `${id}#${key}`;
}

function entriesOf(record: VaultRecord): ReminderEntry[] {
  const list = record.reminders;
  return Array.isArray(list) ? (list as ReminderEntry[]) : [];
}

export class ReminderScheduler {
  readonly #core: SchedulerCore;
  readonly #write: Write;
  readonly #instant: () => number;
  readonly #timers: Timers;
  readonly #page: PageVisibility;
  readonly #announcer: Announcer;
  // The last `fired` value seen for each reminder.
  readonly #seen = new Map<string, LocalDateTime>();
  // Until when (instant) a refused reminder rests.
  readonly #backOff = new Map<string, number>();
  // The vault state the `fired` values were last compared in.
  #comparedIn = '';
  #ticking = false;
  #stops: (() => void)[] = [];

  constructor({ core, write, instant, timers, page, announcer }: SchedulerOptions) {
    this.#core = core;
    this.#write = write;
    this.#instant = instant;
    this.#timers = timers;
    this.#page = page;
    this.#announcer = announcer;
  }

  get running(): boolean {
    return this.#stops.length > 0;
  }

  start(): void {
    if (this.running) return;
    this.#compareFired(undefined);
    const tick = () => void this.tick();
    this.#stops = [this.#timers.every(TICK_MS, tick), this.#page.onShown(tick)];
  }

  stop(): void {
    for (const stop of this.#stops) stop();
    this.#stops = [];
  }

  // One pass; a pass asked for while another runs is skipped.
  async tick(): Promise<void> {
    if (this.#ticking) return;
    this.#ticking = true;
    performance.mark(TICK_MEASURE);
    try {
      const instant = this.#instant();
      const now = this.#core.time.ljubljanaNow(instant);
      await this.#fireDue(now, instant);
      if (!this.running) return;
      this.#compareFired(now);
      if (this.#page.visible()) this.#announcer.flush(now);
    } finally {
      this.#ticking = false;
      performance.measure(TICK_MEASURE, TICK_MEASURE);
      // Observers have the entry; the page's timeline need not keep one a second.
      performance.clearMarks(TICK_MEASURE);
      performance.clearMeasures(TICK_MEASURE);
    }
  }

  // A tick waits for all its firings, so the next one never meets a reminder still being fired.
  async #fireDue(now: LocalDateTime, instant: number): Promise<void> {
    const firings: Promise<void>[] = [];
    for (const { id, key } of this.#core.catalogue.dueReminders(now)) {
      if ((this.#backOff.get(reminderKey(id, key)) ?? 0) > instant) continue;
      firings.push(this.#fire(id, key, now, instant));
    }
    await Promise.all(firings);
  }

  async #fire(id: string, key: string, now: LocalDateTime, instant: number): Promise<void> {
    const reminder = reminderKey(id, key);
    const fired = await this.#write(
      'reminder.fire',
      { id, key, at: now },
      {
        rule: true,
        onError: (error) => console.warn(`reminder ${reminder} not fired: ${error.message}`),
      },
    );
    if (fired) this.#backOff.delete(reminder);
    else this.#backOff.set(reminder, instant + BACK_OFF_MS);
  }

  // Remembers every `fired` value and announces the ones that changed; without `now` (at
  // start) it only remembers. Nothing can have changed while the vault state is the same one.
  #compareFired(now: LocalDateTime | undefined): void {
    const { rev, records, bodies } = this.#core.session.summary();
    const state = `${rev}/${records}/${bodies}`;
    if (state === this.#comparedIn) return;
    this.#comparedIn = state;
    const present = new Set<string>();
    for (const { id, key, fired } of this.#core.catalogue.reminderFirings()) {
      const reminder = reminderKey(id, key);
      present.add(reminder);
      if (this.#seen.get(reminder) === fired) continue;
      this.#seen.set(reminder, fired);
      if (now === undefined) continue;
      const record = this.#core.session.record(id);
      const entry = record && entriesOf(record).find((candidate) => candidate.key === key);
      if (record && entry && this.#announceable(record, entry, fired, now)) {
        const late = this.#core.reminders.isLate(record, entry, fired);
        this.#announcer.announce({ id, key, fired, late });
      }
    }
    for (const reminder of this.#seen.keys()) {
      if (!present.has(reminder)) this.#seen.delete(reminder);
    }
  }

  // A firing is told when its reminder shows now (its owner is no done todo and not archived,
  // the entry is neither handled nor waiting for acceptance) and it is recent.
  #announceable(record: VaultRecord, entry: ReminderEntry, fired: string, now: string): boolean {
    const { time } = this.#core;
    if (time.parseLocal(now) - time.parseLocal(fired) > ANNOUNCE_WITHIN_MS) return false;
    return this.#core.reminders.isShowing(record, entry, now);
  }
}
