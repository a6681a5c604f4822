// Tooltips: the attachment elements use, and the one host that draws them.
export { default as TooltipHost } from './TooltipHost.svelte';
export { tooltip } from './tooltip-attachment.svelte';
export { pageTooltip } from './page-tooltip.svelte';
export type { TooltipValue } from './tooltip-value';
