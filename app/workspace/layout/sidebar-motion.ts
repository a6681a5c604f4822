// The sidebar's entrance and exit: 300 ms (200 ms when inert), easing 1 − (1 − t)^4; it fades
// in by min(1, 1.65·t), its content slides 18 px from the left, and on wide screens its width
// grows from 0. Reduced motion makes it instant.
import type { TransitionConfig } from 'svelte/transition';

export function sidebarMotion(
  node: HTMLElement,
  { wide, inert }: { wide: boolean; inert: boolean },
): TransitionConfig {
  const reduced = matchMedia('(prefers-reduced-motion: reduce)').matches;
  const width = node.getBoundingClientRect().width;
  return {
    duration: reduced ? 0 : inert ? 200 : 300,
    easing: (t) => 1 - (1 - t) ** 4,
    css: (t) =>
      `opacity: ${Math.min(1, 1.65 * t)};` +
      (wide ? ` width: ${t * width}px; min-width: 0;` : '') +
      ` --slide: ${-18 * (1 - t)}px;`,
  };
}
