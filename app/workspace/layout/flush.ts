// The flush that runs before settings, lock, close and backup: everything pending reaches the
// vault, or the flush fails with the words that say what is still unsaved.
//
//   await flushWorkspace({ blur, panes, hooks, writes, backend, saveError });
export const EDIT_FAILED = 'An edit could not be saved. Return to your draft.';
export const EDIT_STILL_SAVING = 'An edit is still saving. Try again.';
const ROUNDS = 10;

export interface FlushParts {
  // Blurs the focused element, so a field being edited commits.
  blur(): void;
  // Stores the sidebar width now if it differs from the stored preference.
  panes: { flush(): void };
  hooks: readonly (() => Promise<void>)[];
  writes: { readonly reloadSafe: boolean; waitForRunning(): Promise<boolean> };
  backend: { idle(): Promise<void> };
  // The save-error line's text; empty when nothing failed.
  saveError(): string;
}

export async function flushWorkspace(parts: FlushParts): Promise<void> {
  parts.blur();
  parts.panes.flush();
  for (const hook of parts.hooks) await hook();
  for (let round = 0; round < ROUNDS && !parts.writes.reloadSafe; round += 1) {
    if (!(await parts.writes.waitForRunning())) throw new Error(EDIT_FAILED);
  }
  if (!parts.writes.reloadSafe) throw new Error(EDIT_STILL_SAVING);
  await parts.backend.idle();
  const error = parts.saveError();
  if (error) throw new Error(error);
}
