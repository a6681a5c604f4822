// Views that hold unsaved work (a form saved by its own button) register a hook that the
// workspace flush runs before locking, closing, a backup or the settings panel, so nothing is
// lost. The adder reaches views through Svelte context, set once by the workspace layout.
//
//   const addFlushHook = getFlushHooks();
//   $effect(() => addFlushHook(() => form.flush()));    // the removal runs on unmount
import { getContext, setContext } from 'svelte';

// A hook resolves once its work is saved and throws with the message that stops the flush.
export type FlushHook = () => Promise<void>;
// Registers a hook; returns its removal.
export type AddFlushHook = (hook: FlushHook) => () => void;

const KEY = Symbol('flush hooks');

export function setFlushHooks(add: AddFlushHook): AddFlushHook {
  return setContext(KEY, add);
}

export function getFlushHooks(): AddFlushHook {
  const add = getContext<AddFlushHook | undefined>(KEY);
  if (!add) throw new Error('the flush hooks are set by the workspace layout');
  return add;
}
