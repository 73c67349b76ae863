// Labels in the browser build: a frame's drawing calls cross to the page as
// one list, a label's text only when it is first measured, under a number
// the page keeps its block by. A distance label changes in every frame, so
// a long run lets many blocks go; none drawn may be one the page dropped.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { gamePage, sharedBrowser, PHONES } from './browser.mjs';

const shared = sharedBrowser(before, after);
const PHONE = PHONES.tall;
const START = [PHONE.width * 0.5, PHONE.height * 0.89];

test('a run\'s changing distance label is listed in every frame by a block the page has, however many it let go', async () => {
  const { context, page, errors } = await gamePage(shared.browser, `${shared.server.url}?no-worker`);
  await page.touchscreen.tap(...START);
  await page.waitForFunction(() => vkWeb.dump().shared['BasicModule.speedCar'] > 0, null, { timeout: 15000 });

  // The page's loop stops; frames of a tenth of a second are run here, each
  // a few metres further, the car kept fast and whole, and their lists read
  // (not drawn: the screens' test holds the drawn labels against the desktop's).
  const seen = await page.evaluate(() => {
    vkWeb.state.quit = true;
    const frames = [];
    const { drawList } = vkWeb;
    vkWeb.drawList = (address, count) => {
      const u = new Uint32Array(Module.HEAPU8.buffer, address, count * 13);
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

// Runs of text are set from their characters' measures where the font sets
// each pair of them apart; everywhere else the run is asked of the font
// whole. Either way a run measures as the font measures it whole.
const RUNS = [
  '121 km/h  DRIVEN - 13 m', ' км/ч  ПРОЕХАЛ - ', 'ВЫ ПРОЕХАЛИ 1024 МЕТРОВ', 'ВЫЙТИ ИЗ ИГРЫ?', 'ОТЛИЧНЫЙ РЕЗУЛЬТАТ !',
  'YOUR RECORD 98765', 'PRIVACY POLICY', '0123456789', '1 1', '  ',
  // Pairs a font may kern or join: set whole where it does.
  'To', 'AV', 'Ta', 'fi', 'ffi', 'LT', 'Yo', 'Г.',
];

test('a run of text measures as the font measures it whole, and a changing number asks the font nothing new', async () => {
  const { context, page } = await gamePage(shared.browser, `${shared.server.url}?no-worker`);
  const out = await page.evaluate((texts) => {
    vkWeb.state.quit = true;
    const g = document.createElement('canvas').getContext('2d');
    const rows = [];
    for (const size of [23, 40, 61]) {
      g.font = vkText.font(size);
      for (const text of texts) {
        const m = g.measureText(text);
        rows.push({ text, size, got: vkText.run(text, size),
                    want: { width: m.width, left: m.actualBoundingBoxLeft, right: m.actualBoundingBoxRight,
                            ascent: m.actualBoundingBoxAscent, descent: m.actualBoundingBoxDescent } });
      }
    }
    // A distance readout: once every pair of digits was set (100 ... 199
    // holds them all), a new number asks the font nothing.
    for (let metres = 0; metres < 200; ++metres) vkText.run(`121 km/h  DRIVEN - ${metres} m`, 40);
    const asked = [];
    const measureText = CanvasRenderingContext2D.prototype.measureText;
    CanvasRenderingContext2D.prototype.measureText = function (t) { asked.push(t); return measureText.call(this, t); };
    for (let metres = 1200; metres < 1300; ++metres) vkText.run(`121 km/h  DRIVEN - ${metres} m`, 40);
    CanvasRenderingContext2D.prototype.measureText = measureText;
    return { rows, asked };
  }, RUNS);
  for (const { text, size, got, want } of out.rows)
    for (const k of Object.keys(want))
      assert.ok(Math.abs(got[k] - want[k]) < 1e-3, `"${text}" at ${size} px: ${k} ${got[k]} where the font says ${want[k]}`);
  assert.deepEqual(out.asked, [], 'no run asked of the font for a distance made of characters set before');
  await context.close();
});

test('a frame whose drawing grows the wasm memory still draws every call of its list', async () => {
  const { context, page, errors } = await gamePage(shared.browser, `${shared.server.url}?no-worker`);
  await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 30000 });
  const out = await page.evaluate(() => {
    vkWeb.state.quit = true;
    const drawn = () => {
      vkWeb.record(true);
      Module._vk_render();
      return vkWeb.record(false).length;
    };
    const before = drawn();
    // The first picture asked for makes the memory grow, as a new
    // picture's first drawing may.
    const { request } = vkPictures;
    let grew = 0;
    vkPictures.request = (index) => {
      if (!grew) {
        grew = Module.HEAPU8.length;
        Module._free(Module._malloc(Module.HEAPU8.length));
        grew = Module.HEAPU8.length - grew;
      }
      return request(index);
    };
    const during = drawn();
    vkPictures.request = request;
    return { before, during, grew };
  });
  assert.ok(out.grew > 0, 'the memory grew during the frame');
  assert.ok(out.before > 10, `the menu draws its pictures (${out.before})`);
  assert.equal(out.during, out.before);
  assert.deepEqual(errors, []);
  await context.close();
});
