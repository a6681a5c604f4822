// The live region: `announce` from anywhere, and the one region that speaks it.
export { default as LiveRegion } from './LiveRegion.svelte';
export { announce, liveRegion } from './live-region.svelte';
