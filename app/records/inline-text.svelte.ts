// The inline title editor's state: a value shown as a button until editing starts, a draft while
// editing, and one commit at a time. A commit is registered with the writes in flight, so
// locking and the workspace flush wait for it, and it is refused when the editor's ground moved
// under it (another backend, another value, another callback, a lock) since editing began.
//
//   const editor = new InlineTextState({ value: () => title, oncommit: () => rename, … });
//   editor.start();            // the draft holds the value
//   editor.draft = 'Lunch';
//   await editor.commit();     // runs rename('Lunch'); its error text, if any, in editor.error
import type { WriteTasks } from '../backend/write-tasks';

export const NAME_EMPTY = "Name can't be empty";
export const COMMIT_FAILED = 'Atrium could not save this change. Your text is still here.';
// Leaving the field commits after this pause, so a click that refocuses it keeps editing.
export const BLUR_COMMIT_MS = 120;

// What a commit callback answers: nothing on success, an error text, or an error with a
// suggested replacement.
export type CommitAnswer = void | undefined | string | { error: string; hint?: string };
export type CommitCallback = (text: string) => Promise<CommitAnswer> | CommitAnswer;

export interface InlineTextOptions {
  value: () => string;
  oncommit: () => CommitCallback;
  field?: () => string;
  // The reason the value cannot be edited; empty or undefined when it can.
  locked?: () => string | undefined;
  allowEmpty?: () => boolean;
  // Whether a press may start editing (devices without hover only with `touchEdit`).
  mayStart?: () => boolean;
  // Stands for the backend and its channel; a commit is refused when it changed.
  backend?: () => unknown;
  // True while the vault prepares to lock.
  lockPending?: () => boolean;
  writes: Pick<WriteTasks, 'run'>;
  // Runs `run` after `ms`; the answer cancels it.
  schedule: (run: () => void, ms: number) => () => void;
}

// What a commit must still find when it runs.
interface Ground {
  value: string;
  oncommit: CommitCallback;
  field: string;
  locked: string;
  backend: unknown;
}

// White space collapsed to single blanks and trimmed.
export function collapseSpace(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

export class InlineTextState {
  editing = $state.raw(false);
  draft = $state.raw('');
  error = $state.raw('');
  hint = $state.raw<string | undefined>(undefined);
  pending = $state.raw(false);
  readonly #options: InlineTextOptions;
  #ground: Ground | undefined;
  #cancelBlur: (() => void) | undefined;
  #gone = false;

  constructor(options: InlineTextOptions) {
    this.#options = options;
  }

  get locked(): string {
    return this.#options.locked?.() ?? '';
  }

  // Starts editing with the value in the draft; false when editing may not start now.
  start(): boolean {
    const options = this.#options;
    if (this.editing) return true;
    if (this.pending || this.locked || options.lockPending?.()) return false;
    if (options.mayStart && !options.mayStart()) return false;
    this.draft = options.value();
    this.error = '';
    this.hint = undefined;
    this.#ground = this.#currentGround();
    this.editing = true;
    return true;
  }

  // Escape: the value again, no error, editing over.
  cancel(): void {
    this.#dropBlur();
    this.draft = this.#options.value();
    this.error = '';
    this.hint = undefined;
    this.editing = false;
  }

  // The field lost focus. `covered`: focus went to an overlay over the field, which keeps
  // editing as it is. `focusBack` tells, when the pause is over, whether focus returned.
  blurred(covered: boolean, focusBack: () => boolean): void {
    if (!this.editing || this.pending || covered) return;
    this.#dropBlur();
    void this.#options.writes.run(
      () =>
        new Promise<void>((done) => {
          const cancel = this.#options.schedule(() => {
            this.#cancelBlur = undefined;
            if (!this.editing || this.#gone || focusBack()) done();
            else void this.commit().finally(done);
          }, BLUR_COMMIT_MS);
          this.#cancelBlur = () => {
            cancel();
            done();
          };
        }),
    );
  }

  // "Use ‘…’": the suggested text, committed at once.
  useHint(): Promise<void> {
    if (this.hint === undefined) return Promise.resolve();
    this.draft = this.hint;
    return this.commit();
  }

  async commit(): Promise<void> {
    if (!this.editing || this.pending) return;
    this.#dropBlur();
    const text = collapseSpace(this.draft);
    const allowEmpty = this.#options.allowEmpty?.() ?? false;
    if (text === '' && !allowEmpty) {
      this.error = NAME_EMPTY;
      this.hint = undefined;
      return;
    }
    if (text === this.#options.value()) {
      this.#finish();
      return;
    }
    this.pending = true;
    try {
      await this.#options.writes.run((markFailed) => this.#run(text, markFailed));
    } finally {
      this.pending = false;
    }
  }

  // The editor goes away: a commit waiting for its pause is dropped, a running one finds it gone.
  dispose(): void {
    this.#gone = true;
    this.#dropBlur();
  }

  async #run(text: string, markFailed: () => void): Promise<void> {
    const ground = this.#ground;
    if (this.#gone || !ground || !this.#sameGround(ground)) {
      markFailed();
      // The draft stays; the next commit is measured against what holds now.
      this.#ground = this.#currentGround();
      return;
    }
    let answer: CommitAnswer;
    try {
      answer = await ground.oncommit(text);
    } catch (error) {
      console.error('an inline edit could not be saved', error);
      markFailed();
      if (!this.#gone) this.error = COMMIT_FAILED;
      return;
    }
    if (this.#gone) return;
    if (answer === undefined || answer === null) {
      this.#finish();
      return;
    }
    markFailed();
    this.error = typeof answer === 'string' ? answer : answer.error;
    this.hint = typeof answer === 'string' ? undefined : answer.hint;
  }

  #finish(): void {
    this.editing = false;
    this.error = '';
    this.hint = undefined;
    this.#ground = undefined;
  }

  #dropBlur(): void {
    const cancel = this.#cancelBlur;
    this.#cancelBlur = undefined;
    cancel?.();
  }

  #currentGround(): Ground {
    const options = this.#options;
    return {
      value: options.value(),
      oncommit: options.oncommit(),
      field: options.field?.() ?? 'title',
      locked: this.locked,
      backend: options.backend?.(),
    };
  }

  #sameGround(ground: Ground): boolean {
    const now = this.#currentGround();
    return (
      now.value === ground.value &&
      now.oncommit === ground.oncommit &&
      now.field === ground.field &&
      now.locked === ground.locked &&
      now.backend === ground.backend &&
      !this.#options.lockPending?.()
    );
  }
}
