// The one passphrase prompt, over everything: a new request cancels the open one, and the
// answer is the passphrase or nothing (cancelled).
//
//   const passphrase = await prompt.request('Turn on password protection');
//   if (passphrase === undefined) return;   // cancelled
export const MIN_PASSPHRASE = 14;
export const MAX_PASSPHRASE = 1024;

export class PassphrasePrompt {
  title = $state.raw('');
  open = $state.raw(false);
  first = $state.raw('');
  second = $state.raw('');
  #resolve: ((passphrase: string | undefined) => void) | undefined;

  get mismatch(): boolean {
    return this.second !== '' && this.second !== this.first;
  }

  get acceptable(): boolean {
    return this.first.length >= MIN_PASSPHRASE && this.first === this.second;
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
