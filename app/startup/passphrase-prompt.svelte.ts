// The one passphrase prompt, over everything: a new request cancels the open one, and the
// answer is the passphrase or nothing (cancelled).
//
//   const passphrase = await prompt.request('Turn on password protection');
//   if (passphrase === undefined) return;   // cancelled
import type { PassphraseLimits } from '../core/vault';

export class PassphrasePrompt {
  title = $state.raw('');
  open = $state.raw(false);
  first = $state.raw('');
  second = $state.raw('');
  #resolve: ((passphrase: string | undefined) => void) | undefined;
  // The core's limits, once loaded; nothing is acceptable before.
  readonly #limits: () => PassphraseLimits | null;

  constructor(limits: () => PassphraseLimits | null) {
    this.#limits = limits;
  }

  get limits(): PassphraseLimits | null {
    return this.#limits();
  }

  get mismatch(): boolean {
    return this.second !== '' && this.second !== this.first;
  }

  get acceptable(): boolean {
    const limits = this.limits;
    if (!limits) return false;
    const { length } = this.first;
    return length >= limits.min && length <= limits.max && this.first === this.second;
  }

  request(title: string): Promise<string | undefined> {
    this.cancel();
    this.title = title;
    this.open = true;
    return new Promise((resolve) => {
      this.#resolve = resolve;
    });
  }

  cancel(): void {
    this.#finish(undefined);
  }

  submit(): void {
    if (this.acceptable) this.#finish(this.first);
  }

  #finish(passphrase: string | undefined): void {
    const resolve = this.#resolve;
    this.#resolve = undefined;
    this.open = false;
    this.first = '';
    this.second = '';
    resolve?.(passphrase);
  }
}
