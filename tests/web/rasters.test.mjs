// Pictures rasterised on a visit are kept in the browser's cache storage and
// read on a later one; a kept raster that is damaged, of another size, under
// another picture's name, flipped or cut short is made again from its SVG,
// never drawn, and written again.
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

// Each picture's pixels as the page draws them, by its key: a digest, and
// the mean of each channel over a grid of 8 x 8 cells.
const drawnPixels = (page) => page.evaluate(async () => {
  const hex = async (bytes) => [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
    .map((b) => b.toString(16).padStart(2, '0')).join('');
  const out = {};
  for (const p of vkWeb.pictures()) {
    const c = document.createElement('canvas');
    c.width = p.w;
    c.height = p.h;
    const g = c.getContext('2d');
    g.drawImage(vkPictures.raster(p.key), 0, 0);
    const data = g.getImageData(0, 0, p.w, p.h).data;
    const cells = new Array(8 * 8 * 4).fill(0), counts = new Array(64).fill(0);
    for (let y = 0; y < p.h; ++y)
      for (let x = 0; x < p.w; ++x) {
        const cell = Math.floor((y * 8) / p.h) * 8 + Math.floor((x * 8) / p.w);
        ++counts[cell];
        for (let k = 0; k < 4; ++k) cells[cell * 4 + k] += data[(y * p.w + x) * 4 + k];
      }
    out[p.key] = { digest: await hex(data), cells: cells.map((v, i) => v / Math.max(1, counts[i >> 2])) };
  }
  return out;
});
// The pictures whose pixels differ from `clean`'s: the largest difference
// of a cell's mean, by key. The browser's rasteriser may move an edge's
// antialiasing a little from one sheet to another; another picture, or the
// same one mirrored or in another colour, moves cells by tens of levels.
function differing(clean, drawn) {
  const out = {};
  for (const [key, { digest, cells }] of Object.entries(clean)) {
    if (drawn[key].digest === digest) continue;
    const worst = Math.max(...cells.map((v, i) => Math.abs(v - drawn[key].cells[i])));
    if (worst > 2) out[key] = Number(worst.toFixed(2));
  }
  return out;
}
// Each kept entry's bytes, a digest by its key.
const keptEntries = (page) => page.evaluate(async () => {
  const store = await caches.open('vk-rasters');
  const out = {};
  for (const r of await store.keys()) {
    const bytes = await (await store.match(r)).arrayBuffer();
    out[new URL(r.url).pathname.split('/').pop().replace('.png', '')] =
      [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))].map((b) => b.toString(16).padStart(2, '0')).join('');
  }
  return out;
});

async function loaded(page, reload) {
  if (reload) await page.reload();
  await firstFrame(page);
  await everyPicture(page);
}

test('kept rasters swapped, flipped or cut short are made again, drawn right and written again', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await loaded(page, false);
  const clean = await drawnPixels(page);
  const keys = Object.keys(clean);
  let entries = {};
  for (let i = 0; i < 100 && Object.keys(entries).length < keys.length; ++i) {
    await page.waitForTimeout(100);
    entries = await keptEntries(page);
  }
  assert.equal(Object.keys(entries).length, keys.length, 'every raster kept');

  // Pictures of one size swap entries round their group (the wrong car's
  // colour, an arrow the other way, another icon: only the size is the
  // same); every other one is spoilt in a way of its own, in turn.
  const bySize = new Map();
  for (const p of await page.evaluate(() => vkWeb.pictures())) {
    const size = `${p.w}x${p.h}`;
    if (!bySize.has(size)) bySize.set(size, new Set());
    bySize.get(size).add(p.key);
  }
  const swaps = [], spoils = [];
  const ways = ['a byte flipped in the middle', 'the last byte flipped', 'a header byte flipped', 'cut to half',
                'one byte short', 'one byte more', 'empty', 'a bare PNG of its own'];
  for (const group of bySize.values()) {
    const members = [...group];
    if (members.length > 1) members.forEach((key, i) => swaps.push([key, members[(i + 1) % members.length]]));
    else spoils.push([members[0], ways[spoils.length % ways.length]]);
  }
  assert.ok(swaps.length >= 100, `${swaps.length} pictures that share their size with another`);
  assert.ok(spoils.length >= ways.length, `${spoils.length} pictures of a size of their own`);
  await page.evaluate(async ([swapped, spoilt]) => {
    const store = await caches.open('vk-rasters');
    const address = (key) => `${location.pathname}rasters/${key}.png`;
    const bytes = {};
    for (const key of [...swapped.flat(), ...spoilt.map(([k]) => k)])
      bytes[key] = new Uint8Array(await (await store.match(address(key))).arrayBuffer());
    for (const [key, other] of swapped) await store.put(address(key), new Response(bytes[other]));
    for (const [key, way] of spoilt) {
      let b = bytes[key].slice();
      if (way === 'a byte flipped in the middle') b[b.length >> 1] ^= 0x10;
      else if (way === 'the last byte flipped') b[b.length - 1] ^= 0x01;
      else if (way === 'a header byte flipped') b[20] ^= 0x01;
      else if (way === 'cut to half') b = b.slice(0, b.length >> 1);
      else if (way === 'one byte short') b = b.slice(0, b.length - 1);
      else if (way === 'one byte more') b = new Uint8Array([...b, 0]);
      else if (way === 'empty') b = new Uint8Array(0);
      else {
        // The right picture as PNG, as a cache without names or checksums kept it.
        const c = document.createElement('canvas');
        const r = vkPictures.raster(key);
        c.width = r.width;
        c.height = r.height;
        c.getContext('2d').drawImage(r, 0, 0);
        b = new Uint8Array(await (await new Promise((done) => c.toBlob(done, 'image/png'))).arrayBuffer());
      }
      await store.put(address(key), new Response(b));
    }
  }, [swaps, spoils]);
  const planted = await keptEntries(page);
  const bad = [...swaps.map(([k]) => k), ...spoils.map(([k]) => k)];
  for (const [key] of [...swaps, ...spoils.filter(([, way]) => way !== 'a bare PNG of its own')])
    assert.notEqual(planted[key], entries[key], `${key} spoilt`);

  await loaded(page, true);
  assert.deepEqual(differing(clean, await drawnPixels(page)), {}, 'every picture drawn with the pixels of a clean load');
  // The spoilt entries are written again (as a clean load wrote them, but
  // for a pixel of antialiasing), and a later visit draws them right.
  let rewritten = {};
  for (let i = 0; i < 100; ++i) {
    rewritten = await keptEntries(page);
    if (bad.every((k) => rewritten[k] !== planted[k])) break;
    await page.waitForTimeout(100);
  }
  assert.deepEqual(bad.filter((k) => rewritten[k] === planted[k]), [], 'the spoilt entries written again');
  await loaded(page, true);
  assert.deepEqual(differing(clean, await drawnPixels(page)), {}, 'a later visit draws the entries written again');
  await context.close();
});
