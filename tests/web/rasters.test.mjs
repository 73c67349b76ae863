// Pictures rasterised on a visit are kept in the browser's cache storage and
// read on a later one; a kept raster that is damaged or of another size is
// made again from its SVG, never drawn.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser } from './browser.mjs';

const shared = sharedBrowser(before, after);

const everyPicture = (page) =>
  page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 30000 });
const kept = (page) => page.evaluate(async () => {
  const store = await caches.open('vk-rasters');
  return (await store.keys()).map((r) => new URL(r.url).pathname.split('/').pop());
});

test('a later visit draws the kept rasters, and a damaged or wrong one is made again', async (t) => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  await everyPicture(page);
  const pictures = await page.evaluate(() => vkWeb.pictures());
  const wanted = [...new Set(pictures.map((p) => `${p.key}.png`))].sort();
  // The rasters are written behind the game.
  let names = [];
  for (let i = 0; i < 100 && names.length < wanted.length; ++i) {
    await page.waitForTimeout(100);
    names = await kept(page);
  }
  assert.deepEqual([...names].sort(), wanted, 'one raster a picture');

  // One picture's kept raster spoiled at a time: bytes that are no picture,
  // and a picture of the wrong size.
  const spoilt = [
    { name: 'damaged', body: 'no picture at all' },
    { name: 'of another size', body: 'a 1x1 picture' },
  ];
  for (const [n, s] of spoilt.entries())
    await t.test(s.name, async () => {
      const victim = pictures[n];
      await page.evaluate(async ([key, kind]) => {
        const store = await caches.open('vk-rasters');
        let blob = new Blob([kind]);
        if (kind !== 'no picture at all') {
          const c = document.createElement('canvas');
          c.width = c.height = 1;
          blob = await new Promise((resolve) => c.toBlob(resolve, 'image/png'));
        }
        await store.put(`${location.pathname}rasters/${key}.png`, new Response(blob));
      }, [victim.key, s.body]);
      await page.reload();
      await firstFrame(page);
      await everyPicture(page);
      const again = await page.evaluate(() => vkWeb.pictures());
      for (const p of again) {
        assert.equal(p.broken, false, p.key);
        assert.deepEqual([p.drawnW, p.drawnH], [p.w, p.h], `${p.key} drawn at its own size`);
      }
    });
  await context.close();
});
