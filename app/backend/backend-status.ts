// The backend's status as a small observable value. The local backend is always online with
// nothing pending; the fields exist so the same views serve a remote backend's statuses.
//
//   const off = status.subscribe((s) => …);   // called at once and on every change

export interface BackendStatusValue {
  online: boolean;
  pending: number;
  locked: boolean;
  channel: string;
}

export const PLUME_ENCRYPTED = 'plume-encrypted';

export class BackendStatus {
  #value: BackendStatusValue;
  readonly #subscribers = new Set<(value: BackendStatusValue) => void>();

  constructor(value: BackendStatusValue) {
    this.#value = value;
  }

  get(): BackendStatusValue {
    return this.#value;
  }

  subscribe(subscriber: (value: BackendStatusValue) => void): () => void {
    this.#subscribers.add(subscriber);
    subscriber(this.#value);
    return () => this.#subscribers.delete(subscriber);
  }

  set(value: BackendStatusValue): void {
    this.#value = value;
    for (const subscriber of [...this.#subscribers]) subscriber(value);
  }

  update(change: (value: BackendStatusValue) => BackendStatusValue): void {
    this.set(change(this.#value));
  }
}

export function localStatus(): BackendStatus {
  return new BackendStatus({ online: true, pending: 0, locked: false, channel: PLUME_ENCRYPTED });
}
