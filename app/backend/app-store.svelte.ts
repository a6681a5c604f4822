// The application store every view reads and the write road publishes to: the vault state
// handle with a version that moves only when the state differs, whether the vault is ready,
// the clock (`now`, `today`), the viewport (`width`, `phone`), the backend's kind and status,
// the module-failure flag, the notices and the toasts' stack version (which re-asks every
// toast whether its Undo is still the latest).
import type { AppClock } from '../calendar/clock.svelte';
import type { Day, LocalDateTime } from '../core/time';
import type { BackendStatusValue } from './backend-status';
import type { StateSnapshot } from './local-backend';

// Below this width the workspace takes its narrow layout.
export const PHONE_BELOW = 761;
// The width assumed until the viewport has been measured.
export const UNMEASURED_WIDTH = 1512;

export class AppStore {
  state = $state.raw<StateSnapshot | undefined>(undefined);
  version = $state.raw(0);
  ready = $state.raw(false);
  width = $state.raw(UNMEASURED_WIDTH);
  readonly backendKind = 'local';
  error = $state.raw('');
  // Messages a backend sends outside any call; the local backend has none.
  notices = $state.raw<readonly string[]>([]);
  #clock = $state.raw<AppClock | undefined>(undefined);
  backendStatus = $state.raw<BackendStatusValue>({
    online: true,
    pending: 0,
    locked: false,
    channel: 'plume-encrypted',
  });
  chunkFailed = $state.raw(false);
  stackVersion = $state.raw(0);

  get phone(): boolean {
    return this.width < PHONE_BELOW;
  }

  // Local date-time in the product's zone, refreshed every 15 s by the attached clock.
  get now(): LocalDateTime {
    return this.#clock?.now ?? '';
  }

  get today(): Day {
    return this.#clock?.today ?? '';
  }

  attachClock(clock: AppClock | undefined): void {
    this.#clock = clock;
  }

  setState(next: StateSnapshot | undefined): void {
    if (sameState(this.state, next)) return;
    this.state = next;
    this.version += 1;
  }

  bumpStack(): void {
    this.stackVersion += 1;
  }
}

function sameState(a: StateSnapshot | undefined, b: StateSnapshot | undefined): boolean {
  if (a === b) return true;
  if (!a || !b) return false;
  return a.rev === b.rev && a.records === b.records && a.bodies === b.bodies;
}

export const appStore = new AppStore();
