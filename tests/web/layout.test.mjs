// Where the game lies on a phone's page: inside the safe area of a cut-out,
// rounded corners and a home bar (Chromium's emulated insets), in a
// portrait area on a phone turned on its side, and the pause button of
// phones without a Back button, on both phones.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser, gameScreen, PHONES, dump, until } from './browser.mjs';

const shared = sharedBrowser(before, after);

const MENU_BLUE = 'rgb(30, 51, 92)';

// The canvas's place on the page (CSS pixels) and its pixels, and the pause
// button's place, or null while it is hidden.
const geometry = (page) => page.evaluate(() => {
  const c = document.querySelector('canvas');
  const r = c.getBoundingClientRect();
  const b = document.getElementById('pause');
  const p = b.getBoundingClientRect();
  return {
    window: [innerWidth, innerHeight],
    canvas: { left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: c.width, h: c.height },
    pause: b.hidden || p.width === 0 ? null : { left: p.left, top: p.top, right: p.right, bottom: p.bottom },
  };
});

// A rectangle of the dump ([x, y, w, h], game pixels from the bottom-left)
// in CSS pixels on the page.
function onPage([x, y, w, h], canvas) {
  const kx = (canvas.right - canvas.left) / canvas.w, ky = (canvas.bottom - canvas.top) / canvas.h;
  return { left: canvas.left + x * kx, right: canvas.left + (x + w) * kx,
           top: canvas.top + (canvas.h - y - h) * ky, bottom: canvas.top + (canvas.h - y) * ky };
}

// Every shown label and image the dump draws, and the condition gauge, in
// CSS pixels; pictures larger than the screen (the menu's background, a
// dialog's shade) are backdrops cut by its edges and are left out.
function drawnItems(d, canvas) {
  const items = [];
  const add = (name, o) => {
    if (!o?.shown || !o.drawnRect) return;
    const [, , w, h] = o.drawnRect;
    if (w > canvas.w + 1 || h > canvas.h + 1) return;
    items.push({ name, rect: onPage(o.drawnRect, canvas) });
  };
  for (const [name, o] of Object.entries(d.labels)) add(`label ${name}`, o);
  for (const [name, o] of Object.entries(d.images)) add(`image ${name}`, o);
  add('the gauge', d.objects.Indikator);
  return items;
}

const EPS = 0.51;  // CSS pixels: the rounding of the game's pixels at these ratios
const inside = (r, box) => r.left >= box.left - EPS && r.top >= box.top - EPS && r.right <= box.right + EPS &&
  r.bottom <= box.bottom + EPS;
const overlap = (a, b) => Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
  Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));
const show = (r) => `[${r.left.toFixed(1)}, ${r.top.toFixed(1)} .. ${r.right.toFixed(1)}, ${r.bottom.toFixed(1)}]`;

// Everything drawn, and the pause button where it shows, lies inside `box`.
async function allInside(page, box, what) {
  const g = await geometry(page);
  assert.ok(inside(g.canvas, box), `${what}: the canvas ${show(g.canvas)} is not inside ${show(box)}`);
  const out = drawnItems(await dump(page), g.canvas).filter((i) => !inside(i.rect, box))
    .map((i) => `${i.name} ${show(i.rect)}`);
  if (g.pause && !inside(g.pause, box)) out.push(`the pause button ${show(g.pause)}`);
  assert.deepEqual(out, [], `${what}: outside ${show(box)}`);
  return g;
}

// A tap at a fraction of the canvas from its top-left corner.
async function tapCanvas(page, fx, fy) {
  const { canvas: c } = await geometry(page);
  await page.touchscreen.tap(c.left + fx * (c.right - c.left), c.top + fy * (c.bottom - c.top));
}

// Waits until the page has laid the game out for its safe area of `area`
// CSS pixels and drawn it.
async function laidOut(page, phone, [w, h]) {
  const want = gameScreen(w, h, phone.ratio);
  const laid = () => page.evaluate(() => {
    const c = document.querySelector('canvas');
    return [c.width, c.height, vkWeb.state.shown === vkWeb.state.layouts];
  });
  for (const end = Date.now() + 10000; ;) {
    const [cw, ch, shown] = await laid();
    if (cw === want[0] && ch === want[1] && shown) return;
    if (Date.now() > end) assert.fail(`the game is laid out at ${cw} x ${ch}, not ${want.join(' x ')}, for a safe area of ${w} x ${h}`);
    await page.waitForTimeout(50);
  }
}

async function phonePage(phone, { viewport, locale } = {}) {
  const context = await phoneContext(shared.browser, phone, { locale, ...(viewport ? { viewport } : {}) });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const cdp = await context.newCDPSession(page);
  return { context, page, errors, cdp };
}

const insetsOf = (i) => ({ top: 0, bottom: 0, left: 0, right: 0, ...i });
const setInsets = (cdp, i) => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: insetsOf(i) });

// The phones' cut-outs: a notch or an island at the top and the home bar
// below in portrait; on its side the cut-out at one edge (or both kept
// clear) and the home bar below. `late`: the insets change after the start.
const INSETS = [
  { what: 'a notch at the top and the home bar below', portrait: true, insets: { top: 47, bottom: 34 } },
  { what: 'on its side, both sides kept clear and the home bar below', portrait: false,
    insets: { left: 47, right: 47, bottom: 21 } },
  { what: 'on its side, the cut-out at the left only, arriving after the start', portrait: false, late: true,
    insets: { left: 59, bottom: 21 } },
];

for (const [phoneName, phone] of Object.entries(PHONES))
  test(`the ${phoneName} phone: every label and button inside the safe area, on every screen`, async (t) => {
    for (const c of INSETS)
      await t.test(c.what, async () => {
        const viewport = c.portrait ? { width: phone.width, height: phone.height } : { width: phone.height, height: phone.width };
        const { context, page, errors, cdp } = await phonePage(phone, { viewport });
        if (!c.late) await setInsets(cdp, c.insets);
        await page.goto(`${shared.server.url}?no-worker&seed=4`);
        await firstFrame(page);
        if (c.late) await setInsets(cdp, c.insets);
        const i = insetsOf(c.insets);
        const safe = { left: i.left, top: i.top, right: viewport.width - i.right, bottom: viewport.height - i.bottom };
        const area = [safe.right - safe.left, safe.bottom - safe.top];
        await laidOut(page, phone, area);

        const g = await allInside(page, safe, 'the menu');
        // As large as the safe area allows, centred in it: the height whole,
        // the width whole in portrait, else the game's shape.
        const [cw, ch] = [g.canvas.right - g.canvas.left, g.canvas.bottom - g.canvas.top];
        assert.ok(Math.abs(ch - area[1]) < 1, `the canvas is ${ch} high in a safe area ${area[1]} high`);
        if (c.portrait) assert.ok(Math.abs(cw - area[0]) < 1, `the canvas is ${cw} wide in a safe area ${area[0]} wide`);
        else assert.ok(cw <= ch * 0.6 + 1, `a canvas of ${cw} x ${ch} is wider than the game's shape`);
        const mid = (g.canvas.left + g.canvas.right) / 2;
        assert.ok(Math.abs(mid - (safe.left + safe.right) / 2) < 1, `the canvas is centred at ${mid}, not in the safe area`);

        await tapCanvas(page, 0.5, 0.89);
        await until(page, 'the countdown', (d) => d.labels.OtschetStart?.shown);
        const run = await allInside(page, safe, 'the countdown');
        assert.ok(run.pause, 'the pause button shows in the run');
        await until(page, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);
        await allInside(page, safe, 'the run');
        await page.keyboard.press('Escape');
        await until(page, 'the stop dialog', (d) => d.labels.StopGame?.shown);
        await allInside(page, safe, 'the stop dialog');
        await tapCanvas(page, 0.35, 1 - 0.485);  // YES: back to the menu
        await until(page, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1);
        await tapCanvas(page, 0.5, 0.89);
        await until(page, 'the run', (d) => d.shared['BasicModule.faza_Game'] === 2);
        await page.evaluate(() => vkWeb.set('BasicModule.isprCar 0'));
        await until(page, 'the end-of-run screen', (d) => d.labels.EndGame?.shown);
        await allInside(page, safe, 'the end of the run');
        assert.deepEqual(errors, []);
        await context.close();
      });
  });

for (const [phoneName, phone] of Object.entries(PHONES))
  test(`the ${phoneName} phone on its side: the run plays on in a portrait area, the menu's blue beside it`, async () => {
    const { context, page, errors } = await phonePage(phone);
    await page.goto(`${shared.server.url}?no-worker&seed=4`);
    await firstFrame(page);
    await tapCanvas(page, 0.5, 0.89);
    const before = await until(page, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);

    await page.setViewportSize({ width: phone.height, height: phone.width });
    await laidOut(page, phone, [phone.height, phone.width]);
    const g = await geometry(page);
    const [cw, ch] = [g.canvas.right - g.canvas.left, g.canvas.bottom - g.canvas.top];
    assert.ok(Math.abs(ch - phone.width) < 1 && cw <= ch * 0.6 + 1, `a canvas of ${cw} x ${ch}`);
    assert.ok(Math.abs((g.canvas.left + g.canvas.right) / 2 - phone.height / 2) < 1, 'the canvas is centred');
    // Beside it the page's own blue, as the desktop's bars.
    const beside = await page.evaluate(([l, r, y]) => [l, r].map((x) => {
      const e = document.elementFromPoint(x, y);
      return [e === document.body, getComputedStyle(e).backgroundColor];
    }), [g.canvas.left / 2, (g.canvas.right + phone.height) / 2, phone.width / 2]);
    assert.deepEqual(beside, [[true, MENU_BLUE], [true, MENU_BLUE]]);
    // The portrait area of the window's height, centred: the gauge, the
    // read-out and the pause button stay in it, off the bars.
    const portraitW = phone.width * 0.6;
    const portrait = { left: (phone.height - portraitW) / 2, right: (phone.height + portraitW) / 2, top: 0, bottom: phone.width };
    assert.ok((await allInside(page, portrait, 'the run on its side')).pause, 'the pause button shows in the run');
    const d = await until(page, 'the run going on', (d) => d.shared['BasicModule.proDistance'] > before.shared['BasicModule.proDistance']);
    assert.equal(d.shared['BasicModule.faza_Game'], 2, 'the same run');
    assert.equal(d.shared['BasicModule.recordDistance1'], before.shared['BasicModule.recordDistance1']);

    await page.setViewportSize({ width: phone.width, height: phone.height });
    await laidOut(page, phone, [phone.width, phone.height]);
    const back = await geometry(page);
    assert.ok(Math.abs(back.canvas.right - back.canvas.left - phone.width) < 1, 'upright again, the window\'s width');
    assert.equal((await dump(page)).shared['BasicModule.faza_Game'], 2);
    assert.deepEqual(errors, []);
    await context.close();
  });

// In full screen the page asks for portrait; a browser that refuses (or has
// no lock) changes nothing and says nothing.
test('full screen asks for portrait, and a refusal is no error', async (t) => {
  const locks = [
    { what: 'the lock refused', lock: 'reject' },
    { what: 'the lock throwing', lock: 'throw' },
    { what: 'no lock at all', lock: 'none' },
  ];
  for (const l of locks)
    await t.test(l.what, async () => {
      const { context, page, errors, cdp } = await phonePage(PHONES.tall);
      await page.addInitScript((kind) => {
        window.portraitAsked = [];
        const lock = kind === 'none' ? undefined : (o) => {
          window.portraitAsked.push(o);
          if (kind === 'throw') throw new DOMException('no', 'NotSupportedError');
          return Promise.reject(new DOMException('no', 'NotSupportedError'));
        };
        Object.defineProperty(ScreenOrientation.prototype, 'lock', { configurable: true, value: lock });
      }, l.lock);
      await page.goto(`${shared.server.url}?no-worker`);
      await firstFrame(page);
      assert.deepEqual(await page.evaluate(() => window.portraitAsked), [], 'nothing asked in a tab');
      const full = await cdp.send('Runtime.evaluate', {
        expression: 'document.documentElement.requestFullscreen().then(() => !!document.fullscreenElement)',
        userGesture: true, awaitPromise: true,
      });
      assert.equal(full.result.value, true, 'full screen');
      await page.waitForTimeout(200);
      assert.deepEqual(await page.evaluate(() => window.portraitAsked), l.lock === 'none' ? [] : ['portrait']);
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForTimeout(200);
      assert.equal((await page.evaluate(() => window.portraitAsked)).length, l.lock === 'none' ? 0 : 1, 'leaving asks nothing');
      await tapCanvas(page, 0.5, 0.89);
      await until(page, 'the run', (d) => d.shared['BasicModule.faza_Game'] === 2);
      assert.deepEqual(errors, []);
      await context.close();
    });
});

// The pause button is the back key: it opens the stop dialog in a run (the
// countdown too), under a second finger while one steers, and does nothing
// once the car is wrecked; it shows only while it would pause.
for (const [phoneName, phone] of Object.entries(PHONES))
  test(`the ${phoneName} phone: the pause button pauses a run, and shows only there`, async (t) => {
    const { context, page, errors, cdp } = await phonePage(phone);
    await setInsets(cdp, { top: 47, bottom: 34 });
    await page.goto(`${shared.server.url}?no-worker&seed=6`);
    await firstFrame(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const centre = (r) => ({ x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 });
    // The button follows the frame after the game's state changed.
    const pauseShown = async (what, want) => {
      for (const end = Date.now() + 5000; ;) {
        const g = await geometry(page);
        if ((g.pause !== null) === want) return g;
        if (Date.now() > end) assert.fail(`${what}: the pause button is ${want ? 'hidden' : 'shown'}`);
        await page.waitForTimeout(20);
      }
    };
    const stopped = async () => {
      const d = await until(page, 'the stop dialog', (d) => d.shared['BasicModule.opros_Stop'] && d.labels.StopGame?.shown);
      await pauseShown('in the stop dialog', false);
      await tapCanvas(page, 0.65, 1 - 0.485);  // NO
      await until(page, 'the run resumed', (d) => !d.shared['BasicModule.opros_Stop']);
      await pauseShown('the run resumed', true);
      return d;
    };

    await t.test('hidden in the menu and its exit dialog', async () => {
      await pauseShown('the menu', false);
      await page.goBack({ waitUntil: 'commit' });
      await until(page, 'the exit dialog', (d) => d.shared['BasicModule.flagExitGame']);
      await pauseShown('the exit dialog', false);
      await tapCanvas(page, 0.65, 1 - 0.49);  // NO
      await until(page, 'the menu', (d) => !d.shared['BasicModule.flagExitGame']);
    });

    await t.test('in the countdown it shows, clear of the read-outs and the banner\'s band, and pauses', async () => {
      await tapCanvas(page, 0.5, 0.89);
      const d = await until(page, 'the countdown', (d) => d.labels.OtschetStart?.shown);
      const g = await pauseShown('the countdown', true);
      const banner = { left: g.canvas.left, right: g.canvas.right, top: g.canvas.top,
                       bottom: g.canvas.top + (g.canvas.bottom - g.canvas.top) / 16 };
      const covered = [['the gauge', d.objects.Indikator], ['the read-out', d.labels.TextDistance],
                       ['the read-out\'s strip', d.images.TextDistanceStrip]]
        .map(([name, o]) => [name, onPage(o.drawnRect, g.canvas)]).concat([['the banner\'s band', banner]])
        .filter(([, r]) => overlap(r, g.pause) > 0).map(([name]) => name);
      assert.deepEqual(covered, []);
      const side = g.pause.right - g.pause.left;
      assert.ok(side >= 28, `a button ${side} CSS pixels wide`);
      await page.touchscreen.tap(centre(g.pause).x, centre(g.pause).y);
      const s = await stopped();
      assert.ok(s.labels.OtschetStart?.shown, 'still in the countdown');
    });

    await t.test('under way, a tap opens the stop dialog, which holds the run', async () => {
      await until(page, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);
      const { pause } = await geometry(page);
      await page.touchscreen.tap(centre(pause).x, centre(pause).y);
      const s = await stopped();
      assert.equal(s.shared['BasicModule.faza_Game'], 2);
    });

    await t.test('a second finger pauses while the first steers', async () => {
      const { pause, canvas } = await geometry(page);
      const wheel = { x: (canvas.left + canvas.right) / 2, y: canvas.top + 0.92 * (canvas.bottom - canvas.top), id: 1 };
      await touch('touchStart', [wheel]);
      await touch('touchMove', [{ ...wheel, x: wheel.x - 40 }]);
      await touch('touchStart', [{ ...wheel, x: wheel.x - 40 }, { ...centre(pause), id: 2 }]);
      await touch('touchEnd', [{ ...wheel, x: wheel.x - 40 }]);
      await touch('touchEnd', []);
      await stopped();
    });

    await t.test('wrecked, a press of it does nothing; hidden then and at the end of the run', async () => {
      await page.evaluate(() => vkWeb.set('BasicModule.isprCar 0'));
      await pauseShown('the wreck', false);
      // The button's own press, as a finger on it would give it: the back
      // key reaches the game, whose rule leaves a wreck alone.
      const given = await page.evaluate(() => {
        const b = document.getElementById('pause');
        const was = vkWeb.input().keys.back.presses;
        b.dispatchEvent(new PointerEvent('pointerdown', { pointerId: 7, bubbles: true, cancelable: true }));
        const held = vkWeb.input().keys.back;
        b.dispatchEvent(new PointerEvent('pointerup', { pointerId: 7, bubbles: true }));
        return [held.presses - was, held.down, vkWeb.input().keys.back.down];
      });
      assert.deepEqual(given, [1, true, false], 'the press and the release reached the game');
      const end = await until(page, 'the end-of-run screen', (d) => d.labels.EndGame?.shown);
      assert.equal(end.shared['BasicModule.opros_Stop'], false, 'no stop dialog');
      await pauseShown('the end of the run', false);
      await tapCanvas(page, 0.5, 0.5);
      await until(page, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1);
      await pauseShown('the menu again', false);
    });

    assert.deepEqual(errors, []);
    await context.close();
  });
