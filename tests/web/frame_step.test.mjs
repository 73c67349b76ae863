// The page's frame clock: the timestamps requestAnimationFrame hands the
// page's frame function, and the step the game takes for each, read from the
// game's own clock of the network check (BasicModule.zadInternet, which adds
// every frame's step). The desktop window's steps are the same table in
// tests/app/frame_step_test.cpp.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, sharedBrowser } from './browser.mjs';
import { holdFrames, fire, settled } from './held_frames.mjs';

const shared = sharedBrowser(before, after);

// Milliseconds since the last frame, and the game's step in seconds.
const GAPS = [
  { what: 'a frame at 60 Hz', ms: 1000 / 60, step: 1 / 60 },
  { what: 'a slow frame below the clamp', ms: 90, step: 0.09 },
  { what: 'a frame at the clamp', ms: 100, step: 0.1 },
  { what: 'just above the clamp', ms: 100.1, step: 0.1 },
  { what: 'a quarter of a second', ms: 250, step: 0.1 },
  { what: 'a stall of seconds', ms: 7500, step: 0.1 },
  { what: 'no time at all', ms: 0, step: 0 },
  { what: 'a clock that went back', ms: -500, step: 0 },
];

test('each frame of the page moves the game by its time since the last, clamped to 0 ... 0.1 s', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await holdFrames(page);
  await page.goto(`${shared.server.url}/?seed=5&no-worker`);
  let t = await settled(page);
  const read = () => page.evaluate(() => {
    const d = vkWeb.dump();
    return { frame: d.frame, clock: d.shared['BasicModule.zadInternet'] };
  });
  for (const g of GAPS) {
    t += 1000;
    await fire(page, t);  // the frame the gap is measured from
    assert.ok(await page.evaluate(() => vkWeb.set('BasicModule.zadInternet 0')));
    const before = await read();
    assert.equal(before.clock, 0);
    assert.equal(await fire(page, t + g.ms), 1, g.what);
    const after = await read();
    assert.equal(after.frame, before.frame + 1, `${g.what}: the game ran one frame`);
    assert.ok(Math.abs(after.clock - g.step) < 1e-6,
              `${g.what} (${g.ms} ms): the game moved ${after.clock} s, not ${g.step} s`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
