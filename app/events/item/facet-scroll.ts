// Bringing a sheet's section into view by its facet (`time`, `links`, `attendees`, …): the
// section may not be drawn yet when the sheet opens, so each animation frame looks again, for a
// limited number of frames. Once found it is scrolled to and its first control takes focus (the
// day field for `time`, the first link for `links`), else the section itself.
//
//   const stop = scrollToFacet(() => sheetElement, 'time', frames);
export const FACET_FRAMES = 60;

export interface FacetFrames {
  request(callback: () => void): number;
  cancel(handle: number): void;
  reducedMotion(): boolean;
}

const FIRST_CONTROL: Readonly<Record<string, string>> = {
  time: 'input:not([disabled]), button:not([disabled])',
  links: 'a[href]',
};

export function scrollToFacet(
  root: () => ParentNode | undefined,
  facet: string,
  frames: FacetFrames,
): () => void {
  let count = 0;
  let handle = frames.request(function look() {
    count += 1;
    const section = root()?.querySelector<HTMLElement>(`[data-facet="${CSS.escape(facet)}"]`);
    if (!section) {
      if (count < FACET_FRAMES) handle = frames.request(look);
      return;
    }
    section.scrollIntoView({
      behavior: frames.reducedMotion() ? 'auto' : 'smooth',
      block: 'start',
    });
    const selector = FIRST_CONTROL[facet];
    const control = selector ? section.querySelector<HTMLElement>(selector) : null;
    (control ?? section).focus({ preventScroll: true });
  });
  return () => frames.cancel(handle);
}
