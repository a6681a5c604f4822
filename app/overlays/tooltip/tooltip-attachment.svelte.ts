// Gives an element the page's tooltip. The value is read again whenever it changes, so a label
// that depends on state stays current; an empty value shows nothing.
//
//   <button {@attach tooltip(() => 'New event')}>
//   <button {@attach tooltip(() => ({ text: 'Undo', kbd: ['Ctrl', 'Z'] }))}>
import { untrack } from 'svelte';
import type { Attachment } from 'svelte/attachments';
import { pageTooltip, TOOLTIP_ID, type PageTooltip } from './page-tooltip.svelte';
import type { TooltipValue } from './tooltip-value';

export function tooltip(
  value: () => TooltipValue,
  tip: PageTooltip = pageTooltip,
): Attachment<HTMLElement> {
  return (element) => {
    // Follows the value without re-running the whole attachment (which would close the tooltip
    // on every change).
    $effect(() => {
      const current = value();
      untrack(() => tip.change(element, current));
    });
    $effect(() => describeWhileOpen(element, tip));

    const approach = () => tip.approach(element, value());
    const leave = () => tip.leave(element);
    const press = () => tip.press(element);
    element.addEventListener('pointerenter', approach);
    element.addEventListener('focus', approach);
    element.addEventListener('pointerleave', leave);
    element.addEventListener('blur', leave);
    element.addEventListener('pointerdown', press);
    return () => {
      element.removeEventListener('pointerenter', approach);
      element.removeEventListener('focus', approach);
      element.removeEventListener('pointerleave', leave);
      element.removeEventListener('blur', leave);
      element.removeEventListener('pointerdown', press);
      tip.leave(element);
    };
  };
}

// While its tooltip shows something the element's own name does not say (another text, or key
// captions), the element is described by it.
function describeWhileOpen(element: HTMLElement, tip: PageTooltip): (() => void) | undefined {
  const content = tip.showsFor(element) ? tip.content : undefined;
  if (!content) return;
  const name = element.getAttribute('aria-label') ?? element.textContent?.trim();
  if (content.text === name && content.kbd.length === 0) return;
  const before = element.getAttribute('aria-describedby');
  element.setAttribute('aria-describedby', before ? `${before} ${TOOLTIP_ID}` : TOOLTIP_ID);
  return () => {
    if (before === null) element.removeAttribute('aria-describedby');
    else element.setAttribute('aria-describedby', before);
  };
}
