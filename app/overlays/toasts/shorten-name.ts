// When a toast's text does not fit, its emphasised name gives way first: the name is narrowed by
// exactly the overflow (keeping a few letters and an ellipsis), and only then does the text as a
// whole end in an ellipsis. The runs stay inline, so the toast still reads as one sentence to
// assistive technology and to anything reading its text.
//
//   <span class="text" {@attach shortenNameFirst}>Moved <strong class="name">…</strong> to 3. 2.</span>
import type { Attachment } from 'svelte/attachments';

// The least of the name that stays visible, so the user still recognises it.
const NAME_FLOOR_PX = 48;

export const shortenNameFirst: Attachment<HTMLElement> = (text) => {
  const name = text.querySelector<HTMLElement>('.name');
  if (!name) return;
  const fit = () => {
    name.style.maxWidth = '';
    const overflow = text.scrollWidth - text.clientWidth;
    if (overflow <= 0) return;
    const natural = name.getBoundingClientRect().width;
    name.style.maxWidth = `${Math.max(NAME_FLOOR_PX, Math.floor(natural - overflow))}px`;
  };
  fit();
  const observer = new ResizeObserver(fit);
  observer.observe(text);
  return () => observer.disconnect();
};
