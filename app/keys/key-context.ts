// The key dispatcher reaches views through Svelte context, set once by the component that
// installs it; a view registers its shortcuts for as long as it is mounted:
//
//   const keys = getKeyDispatcher();
//   onMount(() => keys.register(shortcut));
import { getContext, setContext } from 'svelte';
import type { KeyDispatcher } from './key-dispatcher.svelte';

const KEY = Symbol('key dispatcher');

export function setKeyDispatcher(dispatcher: KeyDispatcher): KeyDispatcher {
  return setContext(KEY, dispatcher);
}

export function getKeyDispatcher(): KeyDispatcher {
  const dispatcher = getContext<KeyDispatcher | undefined>(KEY);
  if (!dispatcher) throw new Error('the key dispatcher is set by the page root');
  return dispatcher;
}
