// The one router of the page reaches views through Svelte context, never a module singleton.
//
//   setRouterContext(router);            // the workspace, once
//   const router = getRouterContext();   // any view below it
import { getContext, hasContext, setContext } from 'svelte';
import type { Router } from './router.svelte';

const ROUTER_KEY = Symbol('router');

export function setRouterContext(router: Router): Router {
  return setContext(ROUTER_KEY, router);
}

export function getRouterContext(): Router {
  if (!hasContext(ROUTER_KEY)) throw new Error('No router: the workspace sets it before its views');
  return getContext<Router>(ROUTER_KEY);
}
