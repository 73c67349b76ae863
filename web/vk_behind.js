// The work that follows a frame (the rest of the art checked and fetched,
// the sound opened, rasters kept): started only once the frame is on the
// screen, and done in slices short enough that the frames after it are not
// late for it. In the page's layer (vk.js).
'use strict';

window.vkBehind = (function () {
  // A slice runs its units until this much time has gone; the longest slice
  // is that and one unit. With the game's own frame (about 2 ms in the menu)
  // it leaves most of a 60 Hz frame to the browser.
  const SLICE_MS = 4;
  // Where the browser says nothing of its paints, the first frame is taken
  // to be on the screen this long after it was drawn.
  const PAINT_WAIT_MS = 1000;

  // The page's first contentful paint: its first frame reaching the screen
  // (the canvas is hidden until that frame is whole).
  let firstPaint = null;
  let paintSeen = false;
  function painted() {
    if (!firstPaint)
      firstPaint = new Promise((resolve) => {
        const seen = () => performance.getEntriesByName('first-contentful-paint').length > 0;
        if (seen()) {
          resolve();
          return;
        }
        setTimeout(resolve, PAINT_WAIT_MS);
        try {
          new PerformanceObserver((list, observer) => {
            if (!list.getEntriesByName('first-contentful-paint').length) return;
            observer.disconnect();
            resolve();
          }).observe({ type: 'paint', buffered: true });
        } catch (e) { /* no paint timing: the wait above */ }
      }).then(() => { paintSeen = true; });
    return firstPaint;
  }

  // Resolves in a task of its own once the frame drawn last is on the
  // screen: until the start's first frame is painted, after that paint (a
  // layout's first frame drawn meanwhile is shown by it too); later, after
  // the animation frame that follows it (that frame's rendering shows it).
  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
  function shown() {
    if (!paintSeen) return painted().then(nextTask);
    return new Promise((resolve) => requestAnimationFrame(resolve)).then(nextTask);
  }

  // One queue for all of it: a slice never holds two callers' units.
  const queue = [];
  let pumping = false;

  function pump() {
    const start = performance.now();
    while (queue.length && performance.now() - start < SLICE_MS) {
      const { unit, done } = queue.shift();
      try {
        unit();
      } catch (e) {
        console.error(`vurmakline: ${e && e.message}`);
      }
      if (done) done();
    }
    performance.measure('vk-behind', { start, end: performance.now() });
    if (queue.length) setTimeout(pump, 0);
    else pumping = false;
  }

  // Runs `units` (functions) in order, in slices; resolves once all have run.
  function run(units) {
    if (units.length === 0) return Promise.resolve();
    return new Promise((resolve) => {
      units.forEach((unit, i) => queue.push({ unit, done: i === units.length - 1 ? resolve : null }));
      if (!pumping) {
        pumping = true;
        setTimeout(pump, 0);
      }
    });
  }

  // Whether the start's first frame is on the screen (once shown() was asked).
  const firstShown = () => paintSeen;

  return { shown, firstShown, run, SLICE_MS };
})();
