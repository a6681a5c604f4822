// F6 and Shift+F6: focus moves to the next (or previous) region of the workspace that is
// present and visible, and inside it to the element a person would start from. Focusing never
// scrolls.
export const REGION_ORDER = ['rail', 'sidebar', 'reading', 'sheet', 'settings'] as const;
export type RegionName = (typeof REGION_ORDER)[number];

const CONTROLS =
  'input:not([disabled]):not([type="hidden"]), button:not([disabled]), a[href], [tabindex="0"]';

// In the document, not inside an inert or hidden subtree, with a layout box, not
// visibility-hidden.
export function isShown(element: Element): boolean {
  if (!element.isConnected || element.closest('[inert], [hidden]')) return false;
  if (!(element instanceof HTMLElement) || element.getClientRects().length === 0) return false;
  return getComputedStyle(element).visibility !== 'hidden';
}

export function presentRegions(root: ParentNode): HTMLElement[] {
  return REGION_ORDER.flatMap((name) => {
    const region = root.querySelector<HTMLElement>(`[data-region="${name}"]`);
    return region && isShown(region) ? [region] : [];
  });
}

// The index of the region to try at step t (1 … n) from region r (−1: focus in none).
export function candidateIndex(r: number, n: number, direction: 1 | -1, t: number): number {
  const s = direction === -1 && r === -1 ? 1 : 0;
  return (((r + s + direction * t + 2 * n) % n) + n) % n;
}

// Where focus goes inside a region.
export function focusTarget(region: HTMLElement): HTMLElement | null {
  const chosen = region.querySelector<HTMLElement>(
    '[role="tab"][aria-selected="true"], [aria-current="page"]',
  );
  if (chosen && isShown(chosen)) return focusable(chosen);
  const search = region.querySelector<HTMLElement>('input[type="search"], [role="searchbox"]');
  if (search && isShown(search)) return search;
  const control = [...region.querySelectorAll<HTMLElement>(CONTROLS)].find(isShown);
  if (control) return control;
  if (region.tagName === 'MAIN' || region.getAttribute('tabindex') === '-1') return region;
  const main = region.querySelector<HTMLElement>('main');
  return main ? focusable(main) : null;
}

// An element that takes focus only from script, like the current crumb, is given tab index −1.
function focusable(element: HTMLElement): HTMLElement {
  if (!element.hasAttribute('tabindex') && element.tabIndex < 0) element.tabIndex = -1;
  return element;
}

// Moves focus one region on; answers whether a region took it.
export function cycleRegions(root: Document, direction: 1 | -1): boolean {
  const regions = presentRegions(root);
  const n = regions.length;
  const active = root.activeElement;
  const r = regions.findIndex((region) => active instanceof Node && region.contains(active));
  for (let t = 1; t <= n; t += 1) {
    const target = focusTarget(regions[candidateIndex(r, n, direction, t)]!);
    if (!target) continue;
    target.focus({ preventScroll: true });
    if (root.activeElement === target) return true;
  }
  return false;
}
