// The application store the write road publishes to: the vault state handle with a version
// that moves only when the state differs, the backend's status, the module-failure flag and
// the toasts' stack version (which re-asks every toast whether its Undo is still the latest).
import type { BackendStatusValue } from './backend-status';
import type { StateSnapshot } from './local-backend';

export class AppStore {
  state = $state.raw<StateSnapshot | undefined>(undefined);
  version = $state.raw(0);
  backendStatus = $state.raw<BackendStatusValue>({
    online: true,
    pending: 0,
    locked: false,
    channel: 'plume-encrypted',
  });
  chunkFailed = $state.raw(false);
  stackVersion = $state.raw(0);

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
