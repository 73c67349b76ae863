// The page's animation frames held by the test: the page's frame function
// (web/vk.js `tick`, which it hands to requestAnimationFrame) runs only when
// the test fires a frame, with the timestamp the test gives it.
// Call before the page loads.
export async function holdFrames(page) {
  await page.addInitScript(() => {
    const waiting = [];
    window.requestAnimationFrame = (callback) => waiting.push(callback);
    window.heldFrames = {
      // Runs what waits for the next frame at `timestamp` (milliseconds, as
      // requestAnimationFrame gives them); how many callbacks ran.
      fire(timestamp) {
        const due = waiting.splice(0);
        for (const callback of due) callback(timestamp);
        return due.length;
      },
    };
  });
}

export const fire = (page, timestamp) => page.evaluate((t) => window.heldFrames.fire(t), timestamp);

// The game's first frame on the canvas and every picture of its screen
// rasterised, so that no later frame waits for one; frames are fired 16 ms
// apart from `from` until then. The timestamp of the last one fired.
export async function settled(page, from = 1000) {
  let t = from;
  // Playwright's waits poll on animation frames, which are held: these poll on a timer.
  await page.waitForFunction(() => window.vkWeb && vkWeb.state.game, null, { timeout: 30000, polling: 50 });
  for (const end = Date.now() + 30000; ; t += 16) {
    const done = await page.evaluate(() => vkWeb.state.first && vkWeb.state.allArt === vkWeb.state.layouts);
    if (done) break;
    if (Date.now() > end) throw new Error('the page did not settle within 30 s');
    await fire(page, t);
    await page.waitForTimeout(20);
  }
  return t;
}
