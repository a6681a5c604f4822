// The menu host reaches views through Svelte context, set once by the workspace.
//
//   const menus = getMenuHost();
//   menus.open(button, items, { label: 'Calendar actions' });
import { getContext, setContext } from 'svelte';
import type { MenuHost } from './menu-host.svelte';

const KEY = Symbol('menu host');

export function setMenuHost(host: MenuHost): MenuHost {
  return setContext(KEY, host);
}

export function getMenuHost(): MenuHost {
  const host = getContext<MenuHost | undefined>(KEY);
  if (!host) throw new Error('the menu host is set by the workspace');
  return host;
}
