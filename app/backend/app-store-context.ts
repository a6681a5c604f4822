// The app store reaches views through Svelte context, set once by the workspace.
import { getContext, setContext } from 'svelte';
import type { AppStore } from './app-store.svelte';

const KEY = Symbol('app store');

export function setAppStoreContext(store: AppStore): AppStore {
  return setContext(KEY, store);
}

export function getAppStore(): AppStore {
  const store = getContext<AppStore | undefined>(KEY);
  if (!store) throw new Error('the app store is set by the workspace');
  return store;
}
