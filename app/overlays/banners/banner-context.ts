// The page's banner stack reaches the reminders and the banner host through Svelte context, set
// once by the workspace with its overlay stack:
//
//   setBannerStack(new BannerStack(overlays));
//   const banners = getBannerStack();
import { getContext, setContext } from 'svelte';
import type { BannerStack } from './banner-stack.svelte';

const KEY = Symbol('banner stack');

export function setBannerStack(banners: BannerStack): BannerStack {
  return setContext(KEY, banners);
}

export function getBannerStack(): BannerStack {
  const banners = getContext<BannerStack | undefined>(KEY);
  if (!banners) throw new Error('the banner stack is set by the workspace');
  return banners;
}
