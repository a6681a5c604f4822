// Reminder banners: the stack the workspace makes and shares, and its host.
export { default as BannerHost } from './BannerHost.svelte';
export { getBannerStack, setBannerStack } from './banner-context';
export {
  BannerStack,
  BANNER_MS,
  type Banner,
  type BannerRequest,
  type SnoozePoint,
} from './banner-stack.svelte';
