// The confirmation dialog: one question at a time, answered by its buttons, Escape, the
// backdrop or Ctrl+Enter. Asking again answers the pending question with {ok: false}.
//
//   const answer = await confirm.ask({ title: 'Delete event?', confirm: 'Delete', danger: true });
//   if (answer.ok) …
import { getContext, setContext } from 'svelte';
import type { OverlayHandle } from '../overlay-stack.svelte';

export interface ConfirmRequest {
  title: string;
  text?: string;
  text2?: string;
  input?: { label: string; placeholder?: string; value?: string; required?: boolean };
  alt?: { label: string; value: string };
  confirm: string;
  danger?: boolean;
}

export interface ConfirmResult {
  ok: boolean;
  value?: string;
  alt?: string;
}

export class ConfirmHost {
  request = $state.raw<ConfirmRequest | null>(null);
  value = $state('');
  readonly #handle: OverlayHandle;
  #resolve: ((result: ConfirmResult) => void) | undefined;

  constructor(handle: OverlayHandle) {
    this.#handle = handle;
  }

  // A required input that is blank holds the confirming button back.
  get blocked(): boolean {
    return this.request?.input?.required === true && this.value.trim() === '';
  }

  ask(request: ConfirmRequest): Promise<ConfirmResult> {
    this.#settle({ ok: false });
    this.request = request;
    this.value = request.input?.value ?? '';
    this.#handle.open(() => this.#settle({ ok: false }));
    return new Promise((resolve) => {
      this.#resolve = resolve;
    });
  }

  confirm(): void {
    if (this.request && !this.blocked) this.#settle({ ok: true, value: this.value });
  }

  cancel(): void {
    this.#settle({ ok: false });
  }

  chooseAlternative(): void {
    const alt = this.request?.alt;
    if (alt) this.#settle({ ok: false, alt: alt.value });
  }

  #settle(result: ConfirmResult): void {
    const resolve = this.#resolve;
    this.#resolve = undefined;
    this.request = null;
    this.#handle.release();
    resolve?.(result);
  }
}

const KEY = Symbol('confirmation dialog');

export function setConfirmHost(host: ConfirmHost): ConfirmHost {
  return setContext(KEY, host);
}

export function getConfirmHost(): ConfirmHost {
  const host = getContext<ConfirmHost | undefined>(KEY);
  if (!host) throw new Error('the confirmation dialog is set by the workspace');
  return host;
}
