// The benchmark's floor and peer pages (bench/web) draw what they claim: the
// game's first menu frame, recorded from the game, with its pictures and its
// labels, each page's screen held against the game's own first frame (the
// whole screen, and each label's rectangle, where a page that left the text
// out or put it elsewhere shows); and in their busy mode they draw frame
// after frame with the changing label changing. The peers' libraries come
// from bench/web's lock file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import path from 'node:path';
import { repo, launch, serve, phoneContext, PHONES } from './browser.mjs';

// The game's own first frame drawn by the floor is the game's to the pixel;
// by pixi.js and Phaser it is off by a mean channel difference of 1.2 to 1.7
// (their own SVG rasters), and in a label's tight rectangle by 4 to 26 (text
// set by the library, each glyph a pixel or so from the game's; the longest
// line worst). A label drawn 4 pixels off its place is 48 to 89 off there,
// one left out more.
const MOST_MEAN = 3;
const MOST_LABEL_MEAN = 35;

// The peers' libraries come from bench/web's lock file (scripts/web_test.sh
// installs them).
const { recordFrames, callsOf } = await import('../../bench/web/recorded_frames.mjs');
const { makeBenchSite } = await import('../../bench/web/bench_site.mjs');

let game, bench, site, browser, recorded;
before(async () => {
  game = await serve();
  browser = await launch();
  recorded = await recordFrames(browser, game.url, { firstFrameOnly: true });
  site = makeBenchSite(recorded);
  bench = await serve(null, { root: site });
});
after(async () => {
  await browser?.close();
  game?.stop();
  bench?.stop();
  if (site) rmSync(site, { recursive: true, force: true });
});

const labelRects = () => callsOf(recorded.menu).filter((c) => c.kind === 'label').map((c) => ({ text: c.block.placed[0][0], rect: c.rect }));

// The mean channel difference of two screenshots, over the whole and in each rectangle.
async function differences(page, a, b, rects) {
  return page.evaluate(async ({ a, b, rects }) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      c.getContext('2d').drawImage(bitmap, 0, 0);
      return c.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [p, q] = await Promise.all([pixels(a), pixels(b)]);
    const mean = ([x0, y0, w, h]) => {
      let sum = 0, n = 0;
      for (let y = Math.max(0, Math.round(y0)); y < Math.min(p.height, Math.round(y0 + h)); ++y)
        for (let x = Math.max(0, Math.round(x0)); x < Math.min(p.width, Math.round(x0 + w)); ++x)
          for (let k = 0; k < 3; ++k, ++n) sum += Math.abs(p.data[(y * p.width + x) * 4 + k] - q.data[(y * p.width + x) * 4 + k]);
      return sum / n;
    };
    return { size: [p.width, p.height, q.width, q.height], whole: mean([0, 0, p.width, p.height]), rects: rects.map(mean) };
  }, { a: a.toString('base64'), b: b.toString('base64'), rects });
}

const PAGES = [
  { name: 'floor', done: () => window.floorDone, frames: () => window.floorFrames },
  { name: 'pixi', done: () => window.peerDone, frames: () => window.peerFrames },
  { name: 'phaser', done: () => window.peerDone, frames: () => window.peerFrames },
];

test('the floor and the peer pages draw the game\'s first menu frame, its labels where the game draws them', async () => {
  const context = await phoneContext(browser);
  const errors = [];
  try {
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    const labels = labelRects();
    assert.ok(labels.length >= 5, `the first menu frame has ${labels.length} labels`);
    const off = [];
    for (const p of PAGES) {
      await page.goto(`${bench.url}${p.name}/`);
      await page.waitForFunction(p.done, null, { timeout: 15000 });
      const shot = await page.screenshot();
      await page.goto('about:blank');  // the peers draw in every frame: not while the shots are compared
      const d = await differences(page, recorded.shot, shot, labels.map((l) => l.rect));
      assert.deepEqual(d.size.slice(0, 2), d.size.slice(2), `${p.name}: a screenshot of another size`);
            if (d.whole > MOST_MEAN) off.push(`${p.name}: mean ${d.whole.toFixed(2)} over the screen`);
      d.rects.forEach((m, i) => { if (m > MOST_LABEL_MEAN) off.push(`${p.name}: mean ${m.toFixed(1)} in "${labels[i].text}"`); });
    }
    assert.deepEqual(off, []);
  } finally {
    await context.close();
  }
  assert.deepEqual(errors, []);
});

test('in their busy mode the floor and the peer pages draw frame after frame, the changing label changing', async () => {
  const context = await phoneContext(browser);
  try {
    const page = await context.newPage();
    // The changing label's rectangle, in CSS pixels for a shot of it alone.
    const [x, y, width, height] = labelRects()[0].rect.map((v) => v / PHONES.tall.ratio);
    const shot = () => page.screenshot({ clip: { x, y, width, height } });
    for (const p of PAGES) {
      await page.goto(`${bench.url}${p.name}/?busy`);
      await page.waitForFunction(p.done, null, { timeout: 15000 });
      const a = await shot();
      const frames = await page.evaluate(p.frames);
      await page.waitForFunction((n) => (window.floorFrames || window.peerFrames) > n + 3, frames, { timeout: 5000 });
      const b = await shot();
      await page.goto('about:blank');
      const d = await differences(page, a, b, [[0, 0, Infinity, Infinity]]);
      assert.ok(d.rects[0] > 1, `${p.name}: the changing label's rectangle stayed the same (${d.rects[0].toFixed(2)})`);
    }
  } finally {
    await context.close();
  }
});
