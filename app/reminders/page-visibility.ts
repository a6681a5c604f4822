// Whether the page is in view, and word when it comes back into view (a tab shown again, a
// window restored, a page brought back from the back-forward cache).
//
//   const page = browserPageVisibility(document, window);
//   const stop = page.onShown(() => scheduler.tick());
export interface PageVisibility {
  visible(): boolean;
  onShown(run: () => void): () => void;
}

export function browserPageVisibility(doc: Document, win: Window): PageVisibility {
  return {
    visible: () => doc.visibilityState === 'visible',
    onShown(run) {
      const changed = () => {
        if (doc.visibilityState === 'visible') run();
      };
      doc.addEventListener('visibilitychange', changed);
      win.addEventListener('pageshow', run);
      return () => {
        doc.removeEventListener('visibilitychange', changed);
        win.removeEventListener('pageshow', run);
      };
    },
  };
}
