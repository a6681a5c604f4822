// Runs work once the page is idle (at the latest after `timeout` ms); where the browser has no
// idle callback (WebKit), after the timeout. Returns the cancel.
//
//   const cancel = whenIdle(() => core.calendar.prepareSearch(), 2000);
export function whenIdle(work: () => void, timeout: number): () => void {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback(work, { timeout });
    return () => cancelIdleCallback(handle);
  }
  const handle = setTimeout(work, timeout);
  return () => clearTimeout(handle);
}
