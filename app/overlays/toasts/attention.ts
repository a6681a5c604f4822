// Holds a notice while the user attends to it: from the moment the pointer is over it or the
// focus is inside it, until both have left. Hover and focus overlap (a clicked button keeps the
// focus after the pointer leaves), so the hold ends only when neither remains.
//
//   <div {@attach attention(() => toasts.pause(id), () => toasts.resume(id))}>
import type { Attachment } from 'svelte/attachments';

export function attention(hold: () => void, release: () => void): Attachment<HTMLElement> {
  return (element) => {
    let hovered = false;
    let focused = false;
    const update = (nextHovered: boolean, nextFocused: boolean) => {
      const was = hovered || focused;
      hovered = nextHovered;
      focused = nextFocused;
      const is = hovered || focused;
      if (is && !was) hold();
      if (was && !is) release();
    };
    const enter = () => update(true, focused);
    const leave = () => update(false, focused);
    const focusIn = () => update(hovered, true);
    const focusOut = (event: FocusEvent) => {
      // Moving between the notice's own buttons keeps it held.
      if (event.relatedTarget instanceof Node && element.contains(event.relatedTarget)) return;
      update(hovered, false);
    };
    element.addEventListener('pointerenter', enter);
    element.addEventListener('pointerleave', leave);
    element.addEventListener('focusin', focusIn);
    element.addEventListener('focusout', focusOut);
    return () => {
      element.removeEventListener('pointerenter', enter);
      element.removeEventListener('pointerleave', leave);
      element.removeEventListener('focusin', focusIn);
      element.removeEventListener('focusout', focusOut);
    };
  };
}
