// Labels in the browser build: a frame's drawing calls cross to the page as
// one list, a label's text only when it is first measured, under a number
// the page keeps its block by. A distance label changes in every frame, so
// a long run lets many blocks go; none drawn may be one the page dropped.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser, PHONES } from './browser.mjs';

const shared = sharedBrowser(before, after);
const PHONE = PHONES.tall;
const START = [PHONE.width * 0.5, PHONE.height * 0.89];

test('a run\'s changing distance label is listed in every frame by a block the page has, however many it let go', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  await page.touchscreen.tap(...START);
  await page.waitForFunction(() => vkWeb.dump().shared['BasicModule.speedCar'] > 0, null, { timeout: 15000 });

  // The page's loop stops; frames of a tenth of a second are run here, each
  // a few metres further, the car kept fast and whole, and their lists read
  // (not drawn: the screens' test holds the drawn labels against the desktop's).
  const seen = await page.evaluate(() => {
    vkWeb.state.quit = true;
    const frames = [];
    const { drawList } = vkWeb;
    vkWeb.drawList = (f, u, count) => {
      const labels = [];
      for (let p = 0; p < count * 13; p += 13)
        if (u[p] === 2) labels.push({ block: u[p + 1], known: vkText.block(u[p + 1]) !== undefined });
      frames.push(labels);
    };
    for (let i = 0; i < 1300; ++i) {
      vkWeb.set('BasicModule.speedCar 500\nBasicModule.isprCar 10');
      Module._vk_frame(0.1);
      Module._vk_render();
    }
    vkWeb.drawList = drawList;
    return { frames, keptBlocks: vkText.blocksKept() };
  });
  const blocks = new Set(seen.frames.flatMap((labels) => labels.map((l) => l.block)));
  assert.ok(blocks.size > 1100, `a new text and block in most frames (${blocks.size} in 1300)`);
  seen.frames.forEach((labels, i) => {
    assert.ok(labels.length > 0, `frame ${i} lists a label`);
    for (const l of labels) assert.ok(l.known, `frame ${i} names block ${l.block}, which the page has`);
  });
  assert.ok(seen.keptBlocks <= 1024, `the page keeps at most two lots of 512 blocks (${seen.keptBlocks})`);
  assert.deepEqual(errors, []);
  await context.close();
});
