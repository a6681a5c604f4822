// How the host tests' page scripts wait: for the next frame, and for a condition checked once a
// frame. Evaluated into the page before each of them (loadPageScript; the Chromium product
// benchmark puts it before product_bench.js).
'use strict';

window.pageWait = (() => {
  const frame = () => new Promise((done) => requestAnimationFrame(done));

  // The condition's first truthy value, looked for once a frame for up to 1200 frames.
  async function until(find, what) {
    for (let waited = 0; waited < 1200; waited++) {
      const found = find();
      if (found) return found;
      await frame();
    }
    throw new Error(`${what} did not appear`);
  }

  return { frame, until };
})();
