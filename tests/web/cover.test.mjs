// What an opaque picture drawn over the whole screen hides (the road under
// the menu) is not drawn, and so not rasterised for the frame; the picture's
// raster is opaque in the browser too, so nothing shows through it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser, PHONES } from './browser.mjs';

const shared = sharedBrowser(before, after);
const PHONE = PHONES.tall;

// The picture calls of one frame's list, drawn as the page draws them.
const pictureCalls = (page) => page.evaluate(() => {
  const W = document.querySelector('canvas').width, H = document.querySelector('canvas').height;
  const { drawList } = vkWeb;
  let calls = [];
  vkWeb.drawList = (address, count) => {
    const u = new Uint32Array(Module.HEAPU8.buffer, address, count * 13);
    const f = new Float32Array(Module.HEAPU8.buffer, address, count * 13);
    calls = [];
    for (let p = 0; p < count * 13; p += 13)
      if (u[p] === 1) calls.push({ index: u[p + 1], covers: f[p + 6] <= 0 && f[p + 7] <= 0 && f[p + 6] + f[p + 8] >= W && f[p + 7] + f[p + 9] >= H });
    drawList(address, count);
  };
  Module._vk_render();
  vkWeb.drawList = drawList;
  return calls;
});

test('the menu\'s opaque background hides the road: nothing under it is drawn, and it lets nothing through', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  const menu = await pictureCalls(page);
  assert.ok(menu.length > 10, `the menu draws its pictures (${menu.length})`);
  assert.equal(menu[0].covers, true, 'the first picture the menu draws covers the screen');
  assert.equal(menu.filter((c) => c.covers).length, 1, 'one picture covers the screen');
  const background = menu[0].index;
  const seen = await page.evaluate(async (index) => {
    await vkPictures.request(index).ready;
    const b = vkPictures.request(index).bitmap;
    const c = document.createElement('canvas');
    c.width = b.width;
    c.height = b.height;
    const g = c.getContext('2d');
    g.drawImage(b, 0, 0);
    const pixels = g.getImageData(0, 0, b.width, b.height).data;
    let through = 0;
    for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 255) ++through;
    return { through, pixels: b.width * b.height };
  }, background);
  assert.ok(seen.pixels > 1000, `the background is rasterised (${seen.pixels} pixels)`);
  assert.equal(seen.through, 0, 'every pixel of the background\'s raster is opaque');

  // In a run the road shows: it is drawn first, and no picture covers it.
  await page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.89);
  await page.waitForFunction(() => vkWeb.dump().shared['BasicModule.speedCar'] > 0, null, { timeout: 15000 });
  const run = await pictureCalls(page);
  const onMenu = new Set(menu.map((c) => c.index));
  assert.ok(!onMenu.has(run[0].index), 'a run draws first what the menu hid, the road');
  assert.equal(run.filter((c) => c.covers).length, 0);
  assert.ok(!run.some((c) => c.index === background));
  await context.close();
});
