// The browser build in WebKit (WebKitGTK's MiniBrowser, engine_webkit.mjs),
// the engine of every iPhone: a phone's run from the first menu frame, the
// scripted session against the desktop's dumps, the sound's start at the
// first input, and the game playing on where an older iPhone's WebKit
// lacks an API. Skipped where WebKitGTK's driver or Xvfb is not installed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, site, serve, launch, PHONES } from './browser.mjs';
import { parseDump, compareDumps } from './dump_compare.mjs';
import { openWebKit } from './engine_webkit.mjs';
import { hasWebKit } from './webkit_driver.mjs';

const skip = !hasWebKit() && 'no WebKitGTK driver, MiniBrowser or Xvfb here (Debian: webkit2gtk-driver, xvfb)';
const desktopGame = process.env.VK_DESKTOP_GAME || path.join(repo, 'build/release/vurmakline');
const scriptFile = path.join(repo, 'tests/web/session.script');
const shotsDir = process.env.VK_WEBKIT_SHOTS || path.join(repo, 'build/web/webkit');

const PHONE = PHONES.tall;
// Fractions of the screen from its bottom-left corner, as CSS pixels.
const at = (fx, fy) => [PHONE.width * fx, PHONE.height * (1 - fy)];
const START = at(0.5, 0.11);

// The site, and a copy of it whose page first runs fixtures/without_apis.js.
let server, lacking, lackingDir;
before(async () => {
  if (skip) return;
  server = await serve(path.join(repo, 'tests/web'));
  lackingDir = mkdtempSync(path.join(os.tmpdir(), 'vk-lacking-'));
  cpSync(site, lackingDir, { recursive: true });
  cpSync(path.join(repo, 'tests/web/fixtures/without_apis.js'), path.join(lackingDir, 'without_apis.js'));
  const page = path.join(lackingDir, 'index.html');
  const html = readFileSync(page, 'utf8');
  const first = html.indexOf('<script src=');
  assert.ok(first > 0, 'the page has its scripts');
  writeFileSync(page, `${html.slice(0, first)}<script src="without_apis.js"></script>\n${html.slice(first)}`);
  lacking = await serve(null, { root: lackingDir });
});
after(() => {
  server?.stop();
  lacking?.stop();
  if (lackingDir) rmSync(lackingDir, { recursive: true, force: true });
});

const dump = (s) => s.evaluate(() => vkWeb.dump());
const firstFrame = (s) => s.waitFor(() => window.vkWeb && vkWeb.state.first, null, { timeout: 30000 });
const errorsOf = (s) => s.messages.filter((m) => /^(error|pageerror):/.test(m));

async function until(s, what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(s);
    if (check(d)) return d;
    if (Date.now() > end) throw new Error(`${what}: not within ${timeout / 1000} s (frame ${d.frame})`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function tap(s, [x, y]) {
  await s.pointer('down', x, y);
  await s.pointer('up', x, y);
}

// START tapped on the menu: the countdown, then the car under way.
async function startRun(s) {
  await tap(s, START);
  const counting = await until(s, 'the countdown', (d) => d.labels.OtschetStart?.shown);
  assert.equal(counting.shared['BasicModule.faza_Game'], 2);
  return until(s, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);
}

// A PNG's width and height, from its header.
const pngSize = (png) => [png.readUInt32BE(16), png.readUInt32BE(20)];

// In the browser's own language (the page reads navigator.languages).
const LANGUAGES = [
  { browser: 'en-US', game: 'English', start: 'START' },
  { browser: 'ru-RU', game: 'Russian', start: 'СТАРТ' },
];

for (const language of LANGUAGES)
test(`a phone plays in WebKit in ${language.game}: the first menu frame, START, the countdown, a run`, { skip }, async (t) => {
  const s = await openWebKit({ phone: PHONE, language: language.browser });
  t.after(() => s.close());
  await s.goto(server.url);
  await firstFrame(s);
  const menu = await dump(s);
  assert.equal(menu.shared['BasicModule.faza_Game'], 1);
  assert.equal(menu.shared['BasicModule.Lanquage'], language.game);
  assert.equal(menu.labels.TextStart.text, language.start);
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(path.join(shotsDir, `menu-${language.game}.png`), await s.screenshot());
  // The canvas at the page's device pixels (GTK's whole scale: 3, not 2.625).
  const canvas = await s.evaluate(() => [devicePixelRatio, screen.width, document.querySelector('canvas').width, document.querySelector('canvas').height]);
  assert.deepEqual(canvas, [s.ratio, PHONE.width, PHONE.width * s.ratio, PHONE.height * s.ratio]);

  const running = await startRun(s);
  const later = await until(s, 'a few frames of the run', (d) => d.frame >= running.frame + 30);
  assert.ok(later.shared['BasicModule.proDistance'] > running.shared['BasicModule.proDistance'], 'the car covers ground');
  const png = await s.screenshot();
  assert.deepEqual(pngSize(png), [PHONE.width * s.ratio, PHONE.height * s.ratio], 'the viewport at its device pixels');
  writeFileSync(path.join(shotsDir, `run-${language.game}.png`), png);
  assert.deepEqual(errorsOf(s), []);
});

test('with the network cut in WebKit, the game knows it, and its service worker starts it on a reload', { skip }, async (t) => {
  const s = await openWebKit({ phone: PHONE });
  t.after(() => s.close());
  await s.goto(server.url);
  await firstFrame(s);
  await s.waitFor(async () => navigator.serviceWorker.controller !== null &&
    (await caches.keys()).filter((k) => k.startsWith(`vurmakline ${location.origin}/ `)).length === 1, null, { timeout: 30000 });
  await until(s, 'online', (d) => d.shared['BasicModule.Internet'] === true, 8000);
  await s.setOffline(true);
  // The game asks every five seconds.
  await until(s, 'offline', (d) => d.shared['BasicModule.Internet'] === false, 8000);
  // A file the worker does not keep is asked of the server, which is out of reach.
  const ask = () => s.evaluate(() => fetch('not-kept.txt').then((r) => r.status, () => 'failed'));
  assert.equal(await ask(), 'failed');
  await s.reload();
  await firstFrame(s);
  assert.equal((await dump(s)).shared['BasicModule.faza_Game'], 1);
  await s.waitFor(() => vkSound.context && vkSound.buffers.filter(Boolean).length === vkSound.paths.length, null, { timeout: 10000 });
  await s.setOffline(false);
  assert.equal(await ask(), 404);
  assert.deepEqual(errorsOf(s), []);
});

function desktopDumps(file, width, height, lang) {
  return execFileSync(desktopGame, ['--headless', '--screen', `${width}x${height}`, '--seed', '7', '--dt', String(1 / 60),
    '--lang', lang, '--network', 'off', '--script', file], { encoding: 'utf8', maxBuffer: 256 << 20 });
}

// The session's script for a screen of w x h pixels: its touches (written
// for 480 x 800) where the same places of the larger screen are.
const scaledScript = (text, w, h) => text.replace(/^(\d+ pointer (?:down|move)) (\d+) (\d+)$/gm,
  (line, head, x, y) => `${head} ${Math.round((x * w) / 480)} ${Math.round((y * h) / 800)}`);

// WebKit measures text otherwise than Chromium and FreeType (its runs'
// sides are their advance, their advances whole pixels): the page finds the
// ink itself, and the labels come out where the desktop draws them.
test('WebKit plays the scripted session as the desktop does, within the text measure\'s tolerance', { skip }, async (t) => {
  const s = await openWebKit({ phone: PHONES.small });
  t.after(() => s.close());
  await s.goto(`${server.url}?no-worker&script=extra/none`);
  await s.waitFor(() => document.body.dataset.scripted === 'done');
  const folder = mkdtempSync(path.join(os.tmpdir(), 'vk-session-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  for (const [width, height] of [[480, 800], [1080, 2400]]) {
    const script = scaledScript(readFileSync(scriptFile, 'utf8'), width, height);
    const file = path.join(folder, `${width}x${height}.script`);
    writeFileSync(file, script);
    for (const lang of ['English', 'Russian']) {
      const desktop = desktopDumps(file, width, height, lang).trim().split('\n');
      const browser = await s.evaluate(([text, o]) => vkWeb.runScript(text, o), [script, { width, height, seed: 7, dt: 1 / 60, lang, network: false }]);
      assert.ok(!browser.startsWith('error:'), browser);
      const lines = browser.trim().split('\n');
      assert.equal(lines.length, desktop.length, `${width} x ${height}, ${lang}: as many dumps`);
      const faults = [];
      desktop.forEach((line, i) => {
        for (const d of compareDumps(parseDump(line), parseDump(lines[i]))) faults.push(`dump ${i}: ${d}`);
      });
      assert.deepEqual(faults.slice(0, 10), [], `${width} x ${height}, ${lang}`);
      assert.ok(desktop.some((l) => JSON.parse(l).labels.OtschetStart?.shown), 'the countdown is in the session');
    }
  }
});

// Chromium's canvas says where a run's ink is: the page's own search for it
// (WebKit's way) must find the same sides, to the pixel.
test('the ink the page finds in a run\'s pixels is where the canvas measures it', async (t) => {
  const chromium = await launch();
  const own = await serve();
  t.after(async () => {
    await chromium.close();
    own.stop();
  });
  const page = await chromium.newPage();
  await page.goto(`${own.url}?no-worker&script=extra/none`);
  await page.waitForFunction(() => document.body.dataset.scripted === 'done');
  const runs = [['3', 100], ['1', 60], ['GO', 100], ['j', 40], ['Жук', 30], ['W.', 18], ['  ', 24], ['CHOOSE THE CAR', 36]];
  const found = await page.evaluate((list) => list.map(([text, size]) => {
    const c = document.createElement('canvas').getContext('2d');
    c.font = vkText.font(size);
    const m = c.measureText(text);
    return { text, size, canvas: [m.actualBoundingBoxLeft, m.actualBoundingBoxRight], found: vkText.inkSidesOf(text, size) };
  }), runs);
  for (const r of found) {
    const [left, right] = r.found;
    const where = `"${r.text}" at ${r.size}: found ${r.found}, the canvas ${r.canvas}`;
    // Spaces have no ink: no width of it, wherever the canvas puts none.
    if (r.text.trim() === '') assert.ok(left + right === 0 && Math.abs(r.canvas[0] + r.canvas[1]) < 1e-9, where);
    else assert.ok(Math.abs(left - r.canvas[0]) <= 1 && Math.abs(right - r.canvas[1]) <= 1, where);
  }
});

test('the sound starts at the first input in WebKit, not before', { skip }, async (t) => {
  const inputs = [
    { name: 'a tap', give: (s) => tap(s, at(0.5, 0.5)) },
    { name: 'a key', give: (s) => s.key('press', 'Shift') },
  ];
  for (const input of inputs) {
    await t.test(input.name, async () => {
      const s = await openWebKit({ phone: PHONE });
      try {
        await s.goto(`${server.url}?no-worker`);
        await firstFrame(s);
        await s.waitFor(() => vkSound.context && vkSound.buffers.filter(Boolean).length === vkSound.paths.length);
        // WebKit holds a context that was not asked for within an input
        // where it stands (a script's resume is held, not refused).
        const held = await s.evaluate(() => {
          vkSound.context.resume();
          return new Promise((r) => setTimeout(() => r([vkSound.touched, vkSound.context.state]), 300));
        });
        assert.deepEqual(held, [false, 'suspended']);
        await input.give(s);
        assert.equal(await s.waitFor(() => vkSound.context.state === 'running' && vkSound.context.state, null, { timeout: 3000 }), 'running');
        // iOS leaves a context "interrupted" after a call: the next input
        // starts it again. (A stand-in: this WebKit never interrupts one.)
        await s.evaluate(() => {
          const c = vkSound.context;
          window.vkResumes = 0;
          Object.defineProperty(c, 'state', { configurable: true, get: () => 'interrupted' });
          c.resume = () => { ++window.vkResumes; return Promise.resolve(); };
        });
        await input.give(s);
        assert.ok(await s.evaluate(() => vkResumes) > 0, 'asked to start again');
        assert.deepEqual(errorsOf(s), []);
      } finally {
        await s.close();
      }
    });
  }
});

// What an iPhone's WebKit lacks, taken away before the game starts (WebKitGTK
// itself has no navigator.vibrate and no wake lock): the game detects it,
// plays a run to its wreck (a buzz asked for) and says nothing is wrong.
test('the game plays on in WebKit without what an older iPhone lacks', { skip }, async (t) => {
  const cases = [
    { without: 'fullscreen', check: async (s) => assert.equal(await s.evaluate(() => document.fullscreenElement), null) },
    { without: 'vibrate', check: async (s) => assert.equal(await s.evaluate(() => 'vibrate' in navigator), false) },
    { without: 'wakelock', check: async (s) => assert.equal(await s.evaluate(() => 'wakeLock' in navigator), false) },
    {
      without: 'bitmap',
      check: async (s) => {
        const [pictures, decodes] = await s.evaluate(() => [vkWeb.pictures(), vkImageDecodes]);
        assert.ok(pictures.length > 10, 'the pictures of a run');
        assert.deepEqual(pictures.filter((p) => p.broken || p.drawnW !== p.w || p.drawnH !== p.h), [], 'each drawn at its size');
        // Cut from sheets (canvases), not decoded one by one.
        assert.ok(decodes < pictures.length / 2, `${decodes} images decoded for ${pictures.length} pictures`);
      },
    },
    {
      without: 'audio',
      check: async (s) => {
        const sound = await s.evaluate(() => [vkSound.context.constructor.name, vkSound.buffers.filter(Boolean).length,
                                              vkSound.paths.length, vkSound.context.state]);
        assert.equal(sound[0], 'OldAudioContext');
        assert.ok(sound[2] > 0 && sound[1] === sound[2], `every clip decoded: ${sound[1]} of ${sound[2]}`);
        assert.equal(sound[3], 'running', 'started by the tap on START');
      },
    },
  ];
  for (const c of cases) {
    await t.test(`without ${c.without}`, async () => {
      const s = await openWebKit({ phone: PHONE });
      try {
        await s.goto(`${lacking.url}?no-worker&without=${c.without}`);
        await firstFrame(s);
        await startRun(s);
        assert.equal(await s.evaluate(() => vkWeb.set('BasicModule.isprCar 0')), true);
        await until(s, 'the end of the run', (d) => d.labels.EndGame?.shown, 20000);
        await c.check(s);
        assert.deepEqual(errorsOf(s), []);
        assert.deepEqual(s.messages.filter((m) => /no sound/.test(m)), []);
      } finally {
        await s.close();
      }
    });
  }
});
