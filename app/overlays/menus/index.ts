// The menu host and what views hand it: items, options, the context pair, the page bar's
// "… actions" converter and the drop-down select takeover.
export { default as MenuHostView } from './MenuHost.svelte';
export { MenuHost, type MenuHostOptions, type MenuKeyPress } from './menu-host.svelte';
export { getMenuHost, setMenuHost } from './menu-context';
export { moreMenuRequest } from './page-menu';
export { installSelectTakeover } from './select-takeover';
export {
  DEFAULT_MENU_LABEL,
  menuSeparator,
  type MenuItem,
  type MenuOptions,
  type MenuPoint,
  type MenuRequest,
  type MenuTarget,
} from './menu-types';
