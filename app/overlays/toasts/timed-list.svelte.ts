// A short list of notices that leave by themselves: the newest few are kept, each one dismisses
// itself when its countdown runs out, and a paused countdown keeps a floor of time so a notice
// the user just looked at does not vanish the moment they look away. Toasts and reminder banners
// are both such lists; only their limits differ.
//
//   const list = new TimedList<Notice>({ kept: 3, ms: 6000, pauseFloor: 800 });
//   list.add({ id: list.nextId(), text: 'Saved' });
//   list.pause(id);   // pointer or focus on it
//   list.resume(id);  // counts down the rest
export interface TimedListOptions {
  // How many notices are shown at once; adding one more drops the oldest.
  kept: number;
  // The default life of a notice, in milliseconds.
  ms: number;
  // What a paused notice keeps at least, in milliseconds.
  pauseFloor: number;
  // Runs after every change of the list, including a notice timing out.
  onChange?: () => void;
}

// The countdown of one notice: the time left, and when it last started counting (none while
// paused).
interface Countdown {
  remaining: number;
  startedAt: number | undefined;
  timer: ReturnType<typeof setTimeout> | undefined;
}

export class TimedList<T extends { readonly id: number }> {
  list = $state.raw<readonly T[]>([]);
  readonly #options: TimedListOptions;
  // Timers are bookkeeping, not view state.
  readonly #countdowns: Record<number, Countdown> = {};
  #next = 1;

  constructor(options: TimedListOptions) {
    this.#options = options;
  }

  // Ids count from 1 in the order notices were made.
  nextId(): number {
    return this.#next++;
  }

  add(item: T, ms = this.#options.ms): void {
    const all = [...this.list, item];
    const dropped = all.slice(0, -this.#options.kept);
    for (const old of dropped) this.#forget(old.id);
    this.list = all.slice(-this.#options.kept);
    this.#countdowns[item.id] = { remaining: ms, startedAt: undefined, timer: undefined };
    this.#start(item.id);
    this.#options.onChange?.();
  }

  // Whether the notice was still shown.
  dismiss(id: number): boolean {
    if (!this.list.some((item) => item.id === id)) return false;
    this.#forget(id);
    this.list = this.list.filter((item) => item.id !== id);
    this.#options.onChange?.();
    return true;
  }

  // Dismisses every notice that matches; returns how many left.
  dismissWhere(matches: (item: T) => boolean): number {
    const leaving = this.list.filter(matches);
    if (leaving.length === 0) return 0;
    for (const item of leaving) this.#forget(item.id);
    this.list = this.list.filter((item) => !leaving.includes(item));
    this.#options.onChange?.();
    return leaving.length;
  }

  pause(id: number): void {
    const countdown = this.#countdowns[id];
    if (!countdown || countdown.startedAt === undefined) return;
    clearTimeout(countdown.timer);
    const spent = Date.now() - countdown.startedAt;
    countdown.remaining = Math.max(this.#options.pauseFloor, countdown.remaining - spent);
    countdown.startedAt = undefined;
    countdown.timer = undefined;
  }

  resume(id: number): void {
    const countdown = this.#countdowns[id];
    if (!countdown || countdown.startedAt !== undefined) return;
    this.#start(id);
  }

  isPaused(id: number): boolean {
    const countdown = this.#countdowns[id];
    return countdown !== undefined && countdown.startedAt === undefined;
  }

  clear(): void {
    for (const id of Object.keys(this.#countdowns)) this.#forget(Number(id));
    if (this.list.length === 0) return;
    this.list = [];
    this.#options.onChange?.();
  }

  #start(id: number): void {
    const countdown = this.#countdowns[id];
    if (!countdown) return;
    countdown.startedAt = Date.now();
    countdown.timer = setTimeout(() => this.dismiss(id), countdown.remaining);
  }

  #forget(id: number): void {
    clearTimeout(this.#countdowns[id]?.timer);
    delete this.#countdowns[id];
  }
}
