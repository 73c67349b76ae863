// What the game receives for the page's events: the mouse's and a finger's
// presses, moves and releases (and a second finger's, which takes the
// game's one pointer while it is down) on a canvas letterboxed inside a
// wider or a taller window, in the game's pixels from the bottom-left
// corner, and every key the page maps. The game's side is the input gathered for its next
// frame (vkWeb.input); frames are held, so nothing takes it in between.
//
// A window wider than the game's 3:5 shape shows it in a centred portrait
// area with bars beside it (web/vk_screen.js), once the next frame has laid
// it out; from a resize until then the canvas keeps the game's last shape,
// fitted and centred in the window, which is the taller window's letterbox
// here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, gameScreen } from './browser.mjs';
import { holdFrames, fire, settled } from './held_frames.mjs';
import { dispatched } from './cdp.mjs';

const shared = sharedBrowser(before, after);

// The game starts in a portrait window; each box is a window it is then
// shown in, and where the canvas lies there; `laidOut`: after the frame that
// lays the game out for the window.
const START = { width: 412, height: 915 };
const RATIO = 2;
const BOXES = [
  { what: 'bars beside, in a window wider than 3:5', width: 800, height: 915, side: 'left', laidOut: true },
  { what: 'bars above and below, in a taller window until its next frame', width: 412, height: 1300, side: 'top' },
];

// Points are fractions of the canvas from its top-left corner, as the player
// sees it; the game's pixels count from the bottom-left.
const P = { hover: [0.2, 0.3], press: [0.3, 0.7], drag: [0.8, 0.6], finger: [0.6, 0.2], slide: [0.25, 0.9], tap: [0.7, 0.45],
            second: [0.75, 0.85], aside: [0.35, 0.8] };

// Each row acts on the page and tells the pointer the game then has: where
// it is, whether it is down, how many presses and releases it adds, and
// where the last press and release were (null: as they were).
const POINTER = [
  { what: 'the mouse moved over the canvas, no button', act: (h) => h.mouse.move(P.hover),
    at: P.hover, down: false, presses: 0, releases: 0, press: null, release: null },
  { what: 'the mouse button down', act: (h) => h.mouse.down(P.press),
    at: P.press, down: true, presses: 1, releases: 0, press: P.press, release: null },
  { what: 'the mouse dragged', act: (h) => h.mouse.move(P.drag),
    at: P.drag, down: true, presses: 0, releases: 0, press: null, release: null },
  { what: 'the mouse button up', act: (h) => h.mouse.up(),
    at: P.drag, down: false, presses: 0, releases: 1, press: null, release: P.drag },
  { what: 'a finger down', act: (h) => h.finger.down(P.finger),
    at: P.finger, down: true, presses: 1, releases: 0, press: P.finger, release: null },
  { what: 'the finger moved', act: (h) => h.finger.move(P.slide),
    at: P.slide, down: true, presses: 0, releases: 0, press: null, release: null },
  // The pointer is the finger that went down last; the one left takes it back.
  { what: 'a second finger down while the first is held', act: (h) => h.second.down(P.second),
    at: P.second, down: true, presses: 1, releases: 1, press: P.second, release: P.slide },
  { what: 'the first finger moved while the second has the pointer', act: (h) => h.finger.move(P.aside),
    at: P.second, down: true, presses: 0, releases: 0, press: null, release: null },
  { what: 'the second finger lifted, the first still down', act: (h) => h.second.up(P.second),
    at: P.aside, down: true, presses: 1, releases: 1, press: P.aside, release: P.second },
  { what: 'the first finger, the pointer again, moved back', act: (h) => h.finger.move(P.slide),
    at: P.slide, down: true, presses: 0, releases: 0, press: null, release: null },
  { what: 'the finger lifted', act: (h) => h.finger.up(),
    at: P.slide, down: false, presses: 0, releases: 1, press: null, release: P.slide },
  { what: 'a tap', act: (h) => h.tap(P.tap),
    at: P.tap, down: false, presses: 1, releases: 1, press: P.tap, release: P.tap },
];

// Every key of web/vk.js's map, by Playwright's name, and the game key it is.
const KEYS = [
  ['ArrowLeft', 'left'], ['a', 'left'], ['A', 'left'], ['ArrowRight', 'right'], ['d', 'right'], ['D', 'right'],
  ['Enter', 'enter'], ['Space', 'enter'], ['p', 'pause'], ['P', 'pause'], ['Escape', 'back'], ['Backspace', 'back'],
];
// Keys the page leaves to the browser: the game gets nothing of them.
const IGNORED = ['x', 'Shift', 'Tab', 'Control+a', 'Alt+p', 'Meta+Enter'];

const input = (page) => page.evaluate(() => vkWeb.input());

async function hands(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const rect = await page.evaluate(() => {
    const r = document.querySelector('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const client = ([fx, fy]) => [rect.left + fx * rect.width, rect.top + fy * rect.height];
  return {
    rect,
    mouse: {
      move: (p) => page.mouse.move(...client(p)),
      down: async (p) => { await page.mouse.move(...client(p)); await page.mouse.down(); },
      up: () => page.mouse.up(),
    },
    // Each waits until the page has its pointer event.
    finger: {
      down: (p) => { const [x, y] = client(p); return dispatched(cdp, 'pointerdown', () => touch('touchStart', [{ x, y }])); },
      move: (p) => { const [x, y] = client(p); return dispatched(cdp, 'pointermove', () => touch('touchMove', [{ x, y }])); },
      up: () => dispatched(cdp, 'pointerup', () => touch('touchEnd', [])),
    },
    // Another finger while the first is down (the first is touch point 0);
    // a touchEnd naming it lifts only it.
    second: {
      down: (p) => { const [x, y] = client(p); return dispatched(cdp, 'pointerdown', () => touch('touchStart', [{ id: 1, x, y }])); },
      up: (p) => { const [x, y] = client(p); return dispatched(cdp, 'pointerup', () => touch('touchEnd', [{ id: 1, x, y }])); },
    },
    tap: (p) => page.touchscreen.tap(...client(p)),
  };
}

// The canvas letterboxed in the box's window; the timestamp of the last frame fired.
async function letterboxed(page, box, t) {
  await page.setViewportSize({ width: box.width, height: box.height });
  // Fitted into the window (on its resize event) and off the window's edge.
  await page.waitForFunction((side) => {
    const r = document.querySelector('canvas').getBoundingClientRect();
    return r[side] > 50 && r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
  }, box.side, { timeout: 5000, polling: 20 });
  if (!box.laidOut) return t;
  await fire(page, t + 16);
  const [w, h] = gameScreen(box.width, box.height, RATIO);
  await page.waitForFunction(([w, h]) => {
    const c = document.querySelector('canvas');
    return c.width === w && c.height === h;
  }, [w, h], { timeout: 5000, polling: 20 });
  return t + 16;
}

test('pointer, touch and keys on a letterboxed canvas reach the game as the player meant them', async () => {
  const context = await shared.browser.newContext({ viewport: START, deviceScaleFactor: RATIO, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await holdFrames(page);
  await page.goto(`${shared.server.url}/?seed=5&no-worker`);
  let t = await settled(page);

  for (const box of BOXES) {
    t = await letterboxed(page, box, t);
    const [w, h] = await page.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height]);
    const game = ([fx, fy]) => [fx * w, (1 - fy) * h];
    const hand = await hands(page);
    const other = box.side === 'left' ? 'top' : 'left';
    assert.ok(hand.rect[box.side] > 50 && Math.abs(hand.rect[other]) < 1, `${box.what}: ${JSON.stringify(hand.rect)}`);
    // One CSS pixel in the game's pixels: where an event lands is rounded to no finer.
    const near = (1.01 * w) / hand.rect.width;
    const close = (got, want, what) => {
      const [x, y] = game(want);
      assert.ok(Math.abs(got[0] - x) <= near && Math.abs(got[1] - y) <= near,
                `${what}: the game got (${got[0].toFixed(1)}, ${got[1].toFixed(1)}), not (${x.toFixed(1)}, ${y.toFixed(1)})`);
    };
    for (const row of POINTER) {
      const what = `${box.what}: ${row.what}`;
      const was = (await input(page)).pointer;
      await row.act(hand);
      const now = (await input(page)).pointer;
      close([now.x, now.y], row.at, `${what}, the pointer`);
      assert.equal(now.down, row.down, `${what}: down`);
      assert.equal(now.presses - was.presses, row.presses, `${what}: presses`);
      assert.equal(now.releases - was.releases, row.releases, `${what}: releases`);
      if (row.press) close([now.pressX, now.pressY], row.press, `${what}, the press`);
      else assert.deepEqual([now.pressX, now.pressY], [was.pressX, was.pressY], `${what}: the press stays`);
      if (row.release) close([now.releaseX, now.releaseY], row.release, `${what}, the release`);
      else assert.deepEqual([now.releaseX, now.releaseY], [was.releaseX, was.releaseY], `${what}: the release stays`);
    }
  }

  for (const [name, key] of KEYS) {
    const was = (await input(page)).keys;
    await page.keyboard.down(name);
    await page.keyboard.down(name);  // the system's repeat: no new press
    const held = (await input(page)).keys;
    await page.keyboard.up(name);
    const released = (await input(page)).keys;
    for (const k of Object.keys(was)) {
      const mine = k === key;
      assert.equal(held[k].down, mine || was[k].down, `${name} held: the game's ${k} key down`);
      assert.equal(held[k].presses - was[k].presses, mine ? 1 : 0, `${name} held: the game's ${k} key presses`);
      assert.equal(released[k].down, was[k].down, `${name} let go: the game's ${k} key down`);
      assert.equal(released[k].presses, held[k].presses, `${name} let go: the game's ${k} key presses`);
    }
  }
  for (const name of IGNORED) {
    const was = await input(page);
    await page.keyboard.press(name);
    assert.deepEqual(await input(page), was, `${name} reached the game`);
  }

  // The phone's Back: going back in the page's history is a press of the
  // back key, let go at the next frame.
  const was = (await input(page)).keys.back;
  await page.evaluate(() => history.back());
  await page.waitForFunction((n) => vkWeb.input().keys.back.presses > n, was.presses, { timeout: 5000, polling: 20 });
  assert.equal((await input(page)).keys.back.down, true, 'Back held');
  await fire(page, t + 16);
  assert.equal((await input(page)).keys.back.down, false, 'Back let go after a frame');

  assert.deepEqual(errors, []);
  await context.close();
});
