// The game's own frames, recorded once from the build under test for the
// benchmark's floor and peer pages to draw: the first menu frame and a busy
// run frame (busy_frame.mjs), each as the game's drawing list (web_draw_list.h:
// records of 13 32-bit slots), the label blocks that list names, and the SVG
// text, raster size and words of every picture it draws.
import { phoneContext } from '../../tests/web/browser.mjs';
import { startRun, busyLinesOf } from './busy_frame.mjs';

export const STRIDE = 13;
export const KIND = { begin: 0, picture: 1, label: 2, fill: 3, line: 4 };

// Before the page's scripts run: the page's vkWeb is wrapped as vk.js makes
// it, so that each drawing list the game hands over is copied (with the
// blocks its labels name) before it is drawn. `window.benchLists` holds the
// list of the last frame before the first one was whole (that first frame's),
// and `window.benchTake` asks for the next frame's.
function wrapDrawing() {
  let made;
  window.benchTake = null;
  Object.defineProperty(window, 'vkWeb', {
    configurable: true,
    get: () => made,
    set: (v) => {
      made = v;
      const drawList = v.drawList;
      v.drawList = (address, count) => {
        const slots = Array.from(new Uint32Array(Module.HEAPU8.buffer, address, count * 13));
        drawList(address, count);
        const blocks = {};
        for (let p = 0; p < slots.length; p += 13) {
          if (slots[p] !== 2) continue;
          const b = vkText.block(slots[p + 1]);
          if (b) blocks[slots[p + 1]] = b;
        }
        if (!v.state.first) window.benchFirst = { slots, blocks };
        if (window.benchTake) {
          window.benchTake({ slots, blocks });
          window.benchTake = null;
        }
      };
    },
  });
}

// The SVG text, raster size, words and own size (as the browser reads the
// document) of the pictures `indices`.
async function picturesOf(page, indices) {
  return page.evaluate(async (indices) => {
    const text = (p) => Module.UTF8ToString(p);
    const out = {};
    for (const i of indices) {
      const svg = text(Module._vk_art_svg(i));
      const image = new Image();
      const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
      image.src = url;
      await image.decode();
      URL.revokeObjectURL(url);
      out[i] = { key: text(Module._vk_art_key(i)), svg, w: Module._vk_art_width(i), h: Module._vk_art_height(i),
                 own: [image.naturalWidth, image.naturalHeight], words: JSON.parse(text(Module._vk_art_words(i))) };
    }
    return out;
  }, indices);
}

const pictureIndices = (slots) => {
  const found = new Set();
  for (let p = 0; p < slots.length; p += STRIDE) if (slots[p] === KIND.picture) found.add(slots[p + 1]);
  return [...found];
};

// `firstFrameOnly` (the bench pages' test): the page's animation frames are
// held from the start, so that the canvas keeps the first frame, which is
// shot; the busy frame is then the menu frame with a number put before its
// first label's text, changing.
export async function recordFrames(browser, url, { firstFrameOnly = false } = {}) {
  const context = await phoneContext(browser);
  await context.addInitScript(wrapDrawing);
  if (firstFrameOnly) await context.addInitScript(() => { window.requestAnimationFrame = () => 0; });
  const page = await context.newPage();
  await page.goto(`${url}?no-worker&seed=1`);
  // Polled on a timer: the animation frames may be held.
  await page.waitForFunction(() => window.vkWeb && vkWeb.state.first, null, { timeout: 30000, polling: 50 });
  const menu = await page.evaluate(() => window.benchFirst);
  const [width, height] = await page.evaluate(() => [vkDraw.canvas.width, vkDraw.canvas.height]);
  const font = await page.evaluate(() => vkText.FONT);
  let busy, shot = null;
  if (firstFrameOnly) {
    shot = await page.screenshot();
    const firstLabel = menu.slots.findIndex((v, i) => i % STRIDE === 0 && v === KIND.label) / STRIDE;
    const number = menu.slots[firstLabel * STRIDE + 1];
    const block = menu.blocks[number];
    const numbered = { ...block, placed: block.placed.map(([line, ...at], i) => [i === 0 ? `0 ${line}` : line, ...at]) };
    busy = { ...menu, blocks: { ...menu.blocks, [number]: numbered }, changing: [firstLabel] };
  } else {
    await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 30000 });
    await startRun(page);
    const lines = await busyLinesOf(page);
    await page.evaluate((lines) => { vkWeb.hooks.beforeFrame = () => vkWeb.set(lines); }, lines);
    const frame = () => page.evaluate(() => new Promise((resolve) => { window.benchTake = resolve; }));
    await page.waitForTimeout(1000);  // every picture of the busy frame drawn
    busy = await frame();
    await page.waitForTimeout(300);
    const later = await frame();
    // The busy frame's labels whose text changes from frame to frame (the distance).
    const textOf = (f, p) => (f.blocks[f.slots[p + 1]]?.placed || []).map((l) => l[0]).join('\n');
    busy.changing = [];
    for (let p = 0; p < busy.slots.length; p += STRIDE)
      if (busy.slots[p] === KIND.label && textOf(busy, p) !== textOf(later, p)) busy.changing.push(p / STRIDE);
  }
  const pictures = await picturesOf(page, [...new Set([...pictureIndices(menu.slots), ...pictureIndices(busy.slots)])]);
  await context.close();
  return { width, height, font, background: '#3C3F44', menu, busy, pictures, shot };
}

// A list's calls, read as the page's vkDraw.drawList reads them.
export function callsOf(frame) {
  const u = Uint32Array.from(frame.slots);
  const f = new Float32Array(u.buffer);
  const calls = [];
  for (let p = 0; p < u.length; p += STRIDE) {
    switch (u[p]) {
      case KIND.picture:
        calls.push({ kind: 'picture', index: u[p + 1], source: [f[p + 2], f[p + 3], f[p + 4], f[p + 5]],
                     rect: [f[p + 6], f[p + 7], f[p + 8], f[p + 9]], clockwise: f[p + 10], alpha: f[p + 11],
                     flipX: !!(u[p + 12] & 1), flipY: !!((u[p + 12] >> 1) & 1) });
        break;
      case KIND.label:
        calls.push({ kind: 'label', block: frame.blocks[u[p + 1]], colour: u[p + 2], outlineColour: u[p + 3],
                     source: [f[p + 4], f[p + 5], f[p + 6], f[p + 7]], rect: [f[p + 8], f[p + 9], f[p + 10], f[p + 11]],
                     changing: (frame.changing || []).includes(p / STRIDE) });
        break;
      case KIND.fill:
        calls.push({ kind: 'fill', rect: [f[p + 1], f[p + 2], f[p + 3], f[p + 4]], colour: u[p + 5] });
        break;
      case KIND.line:
        calls.push({ kind: 'line', from: [f[p + 1], f[p + 2]], to: [f[p + 3], f[p + 4]], colour: u[p + 5] });
        break;
      default:
        break;
    }
  }
  return calls;
}
