// The router: locations and routes, canonical calendar addresses, the navigator with its
// history and scroll memory, breadcrumbs, the title-bar link and the page navigation bar.
export { setRouterContext, getRouterContext } from './context';
export { Router, HISTORY_INDEX_KEY } from './router.svelte';
export type { GoOptions, GoOutcome, SettleOutcome, NavigationFlags } from './router.svelte';
export { browserRouterWindow } from './router-window';
export type { RouterWindow, RouterSurroundings } from './router-window';
export { calendarDatesOf, CalendarAddresses, isPlanView } from './calendar-address';
export type { CalendarDates } from './calendar-address';
export { parseLocation } from './route-table';
export { pathOf, withHash } from './location';
export type { Location, Route, Params, ObjectBase } from './location';
export { queryValue } from './query';
export type { Query, QueryChanges } from './query';
export { lookupObject } from './object-lookup';
export { crumbsFor } from './crumbs';
export type { Crumb } from './crumbs';
export { linkTitleBar } from './title-bar-link';
export type { TitleBarPort, TitleBarNavigation } from './title-bar-link';
export { moreMenu, barButtons, actionTooltip } from './page-actions';
export type { PageAction, MenuEntry, MoreMenu } from './page-actions';
export type { ScrollOffsets } from './scroll-memory';
export { default as PageNavigationBar } from './PageNavigationBar.svelte';
