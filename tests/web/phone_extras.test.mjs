// What a phone's player expects of the browser game beside the game itself,
// on both phones: it installs with real icons and screenshots, the screen
// stays on while a run plays, a tab asks for full screen at START, and a
// contact is felt. The browser's wake lock, full screen, display mode and
// vibration are wrapped by init scripts, which log what the page asked for.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { findChromium, firstFrame, phoneContext, sharedBrowser, PHONES, dump, until } from './browser.mjs';

const shared = sharedBrowser(before, after);

// Screen regions are fractions of the screen from its bottom-left corner;
// touches are CSS pixels from the top-left of the page as it is now.
const START = [0.5, 0.11];
const STOP_NO = [0.65, 0.485];
const END_TAP = [0.5, 0.5];

async function phonePage(phone, init = [], query = '?no-worker') {
  const context = await phoneContext(shared.browser, phone);
  for (const [script, arg] of init) await context.addInitScript(script, arg);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(`${shared.server.url}${query}`);
  await firstFrame(page);
  return { context, page, errors };
}

const tap = (page, phone, [fx, fy]) => {
  const { width, height } = page.viewportSize();
  return page.touchscreen.tap(width * fx, height * (1 - fy));
};
const running = (page) => until(page, 'the car under way', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);

// A traffic car set down just ahead of the player's: a contact in the
// frames that follow, as a real one is (the frame compares the condition).
async function contact(page, condition) {
  const { shared: s } = await dump(page);
  const lines = [`BasicModule.xCar_1_1 ${s['BasicModule.carX']}`, 'BasicModule.yCar_1_1 -150'];
  if (condition !== undefined) lines.push(`BasicModule.isprCar ${condition}`);
  assert.ok(await page.evaluate((l) => vkWeb.set(l), lines.join('\n')));
}

// What the browser does when the phone leaves the page for another app.
const showPage = (page, shown) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, !shown);

// PNG's width and height, from its header.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'a PNG');
  const view = new DataView(bytes.buffer, bytes.byteOffset);
  return `${view.getUint32(16)}x${view.getUint32(20)}`;
}
const fetchSize = async (url) => pngSize(new Uint8Array(await (await fetch(url)).arrayBuffer()));

for (const [phoneName, phone] of Object.entries(PHONES)) {
  test(`${phoneName} phone: installable, its icons and screenshots of the sizes the manifest says`, async () => {
    // An incognito context is never installable: a profile of its own.
    const profile = mkdtempSync(path.join(os.tmpdir(), 'vk-install-'));
    const args = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(), headless: true, args,
      viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true,
    });
    try {
      const page = context.pages()[0] ?? await context.newPage();
      await page.goto(shared.server.url);
      await firstFrame(page);
      const cdp = await context.newCDPSession(page);
      // The check runs once the worker controls the page.
      let errors;
      for (const end = Date.now() + 20000; ;) {
        ({ installabilityErrors: errors } = await cdp.send('Page.getInstallabilityErrors'));
        if (errors.length === 0 || Date.now() > end) break;
        await page.waitForTimeout(250);
      }
      assert.deepEqual(errors, []);

      const { manifest, data } = await cdp.send('Page.getAppManifest');
      const written = JSON.parse(data);
      assert.ok(manifest.icons.length >= 3);
      for (const icon of manifest.icons) assert.equal(await fetchSize(icon.url), icon.sizes, icon.url);
      const declared = (purpose) => written.icons.filter((i) => i.purpose === purpose).map((i) => i.sizes);
      assert.deepEqual(declared('any'), ['192x192', '512x512']);
      assert.deepEqual(declared('maskable'), ['512x512']);
      assert.equal(manifest.screenshots.length, 2);
      for (const { image, formFactor } of manifest.screenshots) {
        assert.equal(formFactor, 'kNarrow');
        assert.equal(await fetchSize(image.url), image.sizes, image.url);
      }

      // iOS's own: the touch icon and the standalone tags.
      const head = await page.evaluate(() => ({
        touchIcon: document.querySelector('link[rel="apple-touch-icon"]').href,
        capable: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content,
        bar: document.querySelector('meta[name="apple-mobile-web-app-status-bar-style"]')?.content,
        title: document.querySelector('meta[name="apple-mobile-web-app-title"]')?.content,
        theme: document.querySelector('meta[name="theme-color"]').content,
      }));
      assert.equal(await fetchSize(head.touchIcon), '180x180');
      assert.deepEqual([head.capable, head.bar, head.title], ['yes', 'black', 'Vurmakline']);

      // The theme colour is the menu's at its top, in the manifest and the page.
      const top = await page.evaluate(() => {
        const c = document.querySelector('canvas');
        const [r, g, b] = c.getContext('2d').getImageData(Math.floor(c.width / 2), 0, 1, 1).data;
        return `rgba(${r},${g},${b},1)`;
      });
      assert.equal(manifest.themeColor, top);
      const hex = head.theme.match(/[0-9a-f]{2}/gi).map((h) => parseInt(h, 16));
      assert.equal(`rgba(${hex.join(',')},1)`, top);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });
}

// The screen wake lock, wrapped: `works` hands out sentinels, `refuses`
// rejects every request, `missing` is a browser without it. wakeLocks()
// tells how many are held, how many were asked for and the most held at once.
function wrapWakeLock(mode) {
  const held = [];
  let asked = 0, most = 0;
  window.wakeLocks = () => ({ held: held.filter((s) => !s.released).length, asked, most });
  if (mode === 'missing') {
    delete Navigator.prototype.wakeLock;
    return;
  }
  const wakeLock = {
    request(type) {
      ++asked;
      if (mode === 'refuses' || type !== 'screen') return Promise.reject(new DOMException('refused', 'NotAllowedError'));
      const s = new EventTarget();
      Object.assign(s, { type, released: false });
      s.release = () => {
        if (!s.released) {
          s.released = true;
          s.dispatchEvent(new Event('release'));
        }
        return Promise.resolve();
      };
      held.push(s);
      most = Math.max(most, held.filter((h) => !h.released).length);
      return Promise.resolve(s);
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
}

const heldLocks = (page, n, where) =>
  page.waitForFunction((k) => window.wakeLocks().held === k, n, { timeout: 5000 })
    .catch(async () => assert.fail(`${where}: ${n} wake lock(s) held expected, ${JSON.stringify(await page.evaluate(() => window.wakeLocks()))}`));

for (const [phoneName, phone] of Object.entries(PHONES)) {
  test(`${phoneName} phone: the screen is kept on while a run plays, and let go elsewhere`, async () => {
    const { context, page, errors } = await phonePage(phone, [[wrapWakeLock, 'works']]);
    await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate(() => window.wakeLocks()), { held: 0, asked: 0, most: 0 }, 'the menu holds none');

    await tap(page, phone, START);
    await until(page, 'the countdown', (d) => d.labels.OtschetStart?.shown);
    await heldLocks(page, 1, 'the countdown');
    await running(page);

    await page.goBack({ waitUntil: 'commit' });
    await until(page, 'the stop dialog', (d) => d.shared['BasicModule.opros_Stop']);
    await heldLocks(page, 0, 'the stop dialog');
    await tap(page, phone, STOP_NO);
    await until(page, 'the run resumed', (d) => !d.shared['BasicModule.opros_Stop']);
    await heldLocks(page, 1, 'the run resumed');

    await showPage(page, false);
    assert.equal((await page.evaluate(() => window.wakeLocks())).held, 0, 'let go as the page hides');
    await showPage(page, true);
    // The run comes back paused, in its stop dialog; "no" plays on.
    await until(page, 'the stop dialog', (d) => d.shared['BasicModule.opros_Stop']);
    await heldLocks(page, 0, 'the stop dialog after the page came back');
    await tap(page, phone, STOP_NO);
    await until(page, 'the run resumed', (d) => !d.shared['BasicModule.opros_Stop']);
    await heldLocks(page, 1, 'the run after the page came back');

    assert.ok(await page.evaluate(() => vkWeb.set('BasicModule.isprCar 0')));
    await until(page, 'the end-of-run screen', (d) => d.labels.EndGame?.shown);
    await heldLocks(page, 0, 'the end-of-run screen');
    await tap(page, phone, END_TAP);
    await until(page, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1);
    await page.waitForTimeout(300);
    const locks = await page.evaluate(() => window.wakeLocks());
    assert.equal(locks.held, 0, 'the menu');
    assert.equal(locks.most, 1, 'never two at once');
    assert.equal(locks.asked, 3, 'asked at the start and after each stop dialog');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('without a wake lock, or with one that refuses, the run plays on silently and asks once', async (t) => {
  const phone = PHONES.tall;
  const cases = [
    { mode: 'missing', asked: 0 },
    { mode: 'refuses', asked: 1 },
  ];
  for (const c of cases)
    await t.test(c.mode, async () => {
      const { context, page, errors } = await phonePage(phone, [[wrapWakeLock, c.mode]]);
      await tap(page, phone, START);
      const first = await running(page);
      await until(page, 'the run going on', (d) => d.shared['BasicModule.proDistance'] > first.shared['BasicModule.proDistance'] + 100);
      const locks = await page.evaluate(() => window.wakeLocks());
      assert.deepEqual([locks.held, locks.asked], [0, c.asked]);
      assert.deepEqual(errors, []);
      await context.close();
    });
});

// Full screen and the display mode, wrapped: requestFullscreen logs each
// call (whether the tap's user activation was still live) and goes on to the
// browser's; matchMedia answers display-mode queries for the mode emulated.
function wrapFullScreen(mode) {
  const asked = [];
  window.fullScreenAsks = () => asked;
  const real = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (options) {
    asked.push({ element: this === document.documentElement ? 'root' : this.tagName, options, active: navigator.userActivation.isActive });
    return real.call(this, options);
  };
  const media = window.matchMedia.bind(window);
  window.matchMedia = (query) => {
    const m = /^\(display-mode: *([a-z-]+)\)$/.exec(query.trim());
    if (!m) return media(query);
    return { matches: m[1] === mode, media: query, addEventListener() {}, removeEventListener() {} };
  };
}

for (const [phoneName, phone] of Object.entries(PHONES)) {
  test(`${phoneName} phone: full screen is asked for at the first START in a tab, not when installed`, async (t) => {
    const cases = [
      { mode: 'browser', asks: true },
      { mode: 'standalone', asks: false },
      { mode: 'fullscreen', asks: false },
    ];
    for (const c of cases)
      await t.test(`display mode ${c.mode}`, async () => {
        const { context, page, errors } = await phonePage(phone, [[wrapFullScreen, c.mode]]);
        // A tap on the menu that starts no run asks for nothing.
        await tap(page, phone, [0.395, 0.51]);
        await until(page, 'yellow chosen', (d) => d.shared['BasicModule.cvetCar'] === 2);
        await tap(page, phone, START);
        await running(page);
        const asked = await page.evaluate(() => window.fullScreenAsks());
        if (!c.asks) {
          assert.deepEqual(asked, []);
          assert.equal(await page.evaluate(() => document.fullscreenElement), null);
        } else {
          assert.deepEqual(asked, [{ element: 'root', options: { navigationUI: 'hide' }, active: true }]);
          await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
          // Back leaves full screen, as the browser does, and the browser's
          // bars take their room again: the run is laid out anew and plays on.
          await page.evaluate(() => document.exitFullscreen());
          await page.setViewportSize({ width: phone.width, height: phone.height - 56 });
          const size = [Math.round(phone.width * phone.ratio), Math.round((phone.height - 56) * phone.ratio)];
          await page.waitForFunction(([w, h]) => {
            const canvas = document.querySelector('canvas');
            return !document.fullscreenElement && canvas.width === w && canvas.height === h && vkWeb.state.shown === vkWeb.state.layouts;
          }, size, { timeout: 10000 });
          const d = await running(page);
          await until(page, 'the run going on', (e) => e.shared['BasicModule.proDistance'] > d.shared['BasicModule.proDistance']);
        }
        // The next run asks no more: the player chose the tab when leaving it.
        assert.ok(await page.evaluate(() => vkWeb.set('BasicModule.isprCar 0')));
        await until(page, 'the end-of-run screen', (d) => d.labels.EndGame?.shown);
        await tap(page, phone, END_TAP);
        await until(page, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1);
        await tap(page, phone, START);
        await running(page);
        assert.equal((await page.evaluate(() => window.fullScreenAsks())).length, c.asks ? 1 : 0);
        assert.deepEqual(errors, []);
        await context.close();
      });
  });
}

// navigator.vibrate, wrapped: each pattern asked for, in order.
function wrapVibrate() {
  const patterns = [];
  window.vibrations = () => patterns;
  Navigator.prototype.vibrate = function (pattern) {
    patterns.push(pattern);
    return true;
  };
}

const CONTACT = 40;
const WRECK = [200, 80, 400];

for (const [phoneName, phone] of Object.entries(PHONES)) {
  test(`${phoneName} phone: a contact and the wreck are felt while the effects are on, never in the menu`, async (t) => {
    const cases = [
      { effects: 1, contact: [CONTACT], wreck: [WRECK] },
      { effects: 0, contact: [], wreck: [] },
    ];
    for (const c of cases)
      await t.test(`sound effects ${c.effects ? 'on' : 'off'}`, async () => {
        const { context, page, errors } = await phonePage(phone, [[wrapVibrate]]);
        assert.ok(await page.evaluate((on) => vkWeb.set(`BasicModule.soundOn ${on}`), c.effects));
        // In the menu the car cannot be worn: a traffic car on its place, a
        // condition set, taps on the menu's buttons give nothing.
        await contact(page, 5);
        await tap(page, phone, [0.395, 0.51]);
        await page.waitForTimeout(500);
        assert.deepEqual(await page.evaluate(() => window.vibrations()), [], 'nothing in the menu');

        await tap(page, phone, START);
        await running(page);
        assert.deepEqual(await page.evaluate(() => window.vibrations()), [], 'nothing at START');
        await contact(page);
        await until(page, 'a contact', (d) => d.shared['BasicModule.isprCar'] < 20);
        // The car knocks against the other for a few frames, then drives off.
        let worn = null;
        for (let d = await dump(page); d.shared['BasicModule.isprCar'] !== worn; d = await dump(page)) {
          worn = d.shared['BasicModule.isprCar'];
          await page.waitForTimeout(600);
        }
        const felt = await page.evaluate(() => window.vibrations());
        assert.deepEqual([...new Set(felt.map((p) => JSON.stringify(p)))], c.contact.map((p) => JSON.stringify(p)), 'a short pulse a knock');

        await contact(page, 1);
        await until(page, 'the wreck', (d) => d.shared['BasicModule.isprCar'] === 0);
        await until(page, 'the end-of-run screen', (d) => d.labels.EndGame?.shown);
        const all = await page.evaluate(() => window.vibrations());
        assert.deepEqual(all.slice(felt.length), c.wreck, 'one long pulse at the wreck');
        await tap(page, phone, END_TAP);
        await until(page, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1);
        await page.waitForTimeout(300);
        assert.equal((await page.evaluate(() => window.vibrations())).length, all.length, 'nothing back in the menu');
        assert.deepEqual(errors, []);
        await context.close();
      });
  });
}
