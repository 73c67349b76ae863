// Pictures rasterised together on one sheet (web/vk_atlas.js) come out as
// each would alone: the game's own pictures, and small documents that would
// trip a sheet up (the same ids in two pictures, a stretched picture, a
// picture that is no SVG among good ones).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser } from './browser.mjs';

const shared = sharedBrowser(before, after);

// In the page: rasterises `items` on sheets and each alone, and compares
// them pixel by pixel, premultiplied (a nearly transparent pixel's colour
// means nothing). Answers per item { worst, share } (the largest difference
// of a channel, 0-255, and the share of channels off by more than NOISE), or
// { error } where the sheet's raster failed.
async function compareInPage(items) {
  const pixels = (source, w, h) => {
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(source, 0, 0, w, h);
    return g.getImageData(0, 0, w, h).data;
  };
  const alone = async ({ svg, w, h }) => {
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    const image = new Image(w, h);
    image.src = url;
    await image.decode();
    URL.revokeObjectURL(url);
    return pixels(image, w, h);
  };
  const sheet = await Promise.allSettled(vkAtlas.rasterise(items));
  const out = [];
  for (const [i, item] of items.entries()) {
    if (sheet[i].status === 'rejected') {
      out.push({ error: String(sheet[i].reason) });
      continue;
    }
    const r = sheet[i].value;
    if (r.width !== item.w || r.height !== item.h) {
      out.push({ error: `cut at ${r.width} x ${r.height}` });
      continue;
    }
    const a = await alone(item), b = pixels(r, item.w, item.h);
    let worst = 0, off = 0;
    for (let k = 0; k < a.length; k += 4)
      for (let ch = 0; ch < 4; ++ch) {
        const pa = ch === 3 ? a[k + 3] : (a[k + ch] * a[k + 3]) / 255;
        const pb = ch === 3 ? b[k + 3] : (b[k + ch] * b[k + 3]) / 255;
        const d = Math.abs(pa - pb);
        worst = Math.max(worst, d);
        if (d > 8) ++off;
      }
    out.push({ worst: Math.round(worst), share: off / a.length });
  }
  return out;
}

// How far a sheet's raster may be from a picture's own. The browser dithers
// gradients by the pixel's place on its canvas, so a gradient a sheet holds
// elsewhere is a few levels off all over (up to 5 measured; 8 counts as
// noise); and along a tile's edge an antialiased rim can round apart (21 at
// worst measured, in a handful of pixels of an explosion frame). A wrong
// gradient, place or scale is off by far more, over much of the picture.
const WORST = 32;
const SHARE = 0.002;

test('every picture of the screen comes out of a sheet as it does alone', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  // Every picture: the art the first frame does not draw comes behind it.
  await page.waitForFunction(() => vkPack.arrived());
  const result = await page.evaluate(async (compare) => {
    const items = [];
    for (let i = 0; i < Module._vk_art_count(); ++i)
      items.push({ svg: Module.UTF8ToString(Module._vk_art_svg(i)), w: Module._vk_art_width(i), h: Module._vk_art_height(i),
                   key: Module.UTF8ToString(Module._vk_art_key(i)) });
    // eslint-disable-next-line no-new-func
    const out = await new Function(`return (${compare})`)()(items);
    return out.map((r, i) => ({ ...r, key: items[i].key, size: `${items[i].w} x ${items[i].h}` }));
  }, compareInPage.toString());
  assert.ok(result.length > 100, `${result.length} pictures`);
  for (const r of result) {
    assert.equal(r.error, undefined, `${r.key} (${r.size}): ${r.error}`);
    assert.ok(r.worst <= WORST && r.share <= SHARE, `${r.key} (${r.size}): off by ${r.worst} in ${(100 * r.share).toFixed(3)} %`);
  }
  await context.close();
});

const svg = (w, h, body) => `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">${body}</svg>`;
const shade = (id, colour) =>
  `<defs><linearGradient id="${id}" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="${colour}"/>` +
  `<stop offset="1" stop-color="#ffffff"/></linearGradient></defs><rect width="100%" height="100%" fill="url(#${id})"/>`;

test('small documents on one sheet', async (t) => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  const cases = [
    {
      name: 'two pictures with the same gradient id keep their own colours',
      items: [{ svg: svg(40, 20, shade('g', '#ff0000')), w: 80, h: 40 }, { svg: svg(40, 20, shade('g', '#0000ff')), w: 80, h: 40 }],
      broken: [],
    },
    {
      name: 'a picture stretched to another shape is stretched, not fitted',
      items: [{ svg: svg(10, 10, '<circle cx="5" cy="5" r="4" fill="#08f"/>'), w: 60, h: 20 },
              { svg: svg(30, 10, '<rect x="1" y="1" width="28" height="8" rx="3" fill="#f80"/>'), w: 30, h: 90 }],
      broken: [],
    },
    {
      name: 'a document given only a viewBox, and one placed by x and y of its own',
      items: [{ svg: '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 4"><rect width="4" height="4" fill="#0a0"/></svg>', w: 64, h: 32 },
              { svg: '<svg xmlns="http://www.w3.org/2000/svg" x="50" y="50" width="8" height="8"><circle cx="4" cy="4" r="3" fill="#a0a"/></svg>', w: 32, h: 32 }],
      broken: [],
    },
    {
      name: 'a picture that is no SVG breaks alone',
      items: [{ svg: svg(20, 20, shade('a', '#00ff00')), w: 40, h: 40 }, { svg: '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect', w: 16, h: 16 },
              { svg: svg(20, 20, '<circle cx="10" cy="10" r="9" fill="#123456"/>'), w: 40, h: 40 }],
      broken: [1],
    },
  ];
  for (const c of cases)
    await t.test(c.name, async () => {
      const out = await page.evaluate(async ([compare, items]) => new Function(`return (${compare})`)()(items),
                                      [compareInPage.toString(), c.items]);
      out.forEach((r, i) => {
        if (c.broken.includes(i)) assert.ok(r.error, `picture ${i} should fail`);
        else assert.ok(r.error === undefined && r.worst <= WORST && r.share <= SHARE, `picture ${i}: ${JSON.stringify(r)}`);
      });
    });
  await context.close();
});
