// The open core reaches views that the workspace does not hand it as a prop (sheet views,
// menus opened from anywhere) through Svelte context, set once by the workspace layout.
import { getContext, setContext } from 'svelte';
import type { Core } from './index';

const KEY = Symbol('core');

export function setCoreContext(core: Core): Core {
  return setContext(KEY, core);
}

export function getCore(): Core {
  const core = getContext<Core | undefined>(KEY);
  if (!core) throw new Error('the core is set by the workspace layout');
  return core;
}
