// Runs a floating panel's placement now, then again at most once per animation frame whenever
// the panel resizes, the window resizes or anything scrolls (its anchor may have moved with it).
// Returns the stop.
//
//   const stop = keepInPlace(panel, () => { panel.style.left = …; panel.style.top = …; });
export function keepInPlace(panel: HTMLElement, place: (view: Window) => void): () => void {
  const view = panel.ownerDocument.defaultView;
  if (!view) return () => {};
  let frame = 0;
  const run = () => {
    frame = 0;
    place(view);
  };
  const schedule = () => {
    frame ||= view.requestAnimationFrame(run);
  };
  run();
  const resizes = new ResizeObserver(schedule);
  resizes.observe(panel);
  view.addEventListener('resize', schedule);
  view.addEventListener('scroll', schedule, { capture: true, passive: true });
  return () => {
    resizes.disconnect();
    view.removeEventListener('resize', schedule);
    view.removeEventListener('scroll', schedule, { capture: true });
    if (frame) view.cancelAnimationFrame(frame);
  };
}
