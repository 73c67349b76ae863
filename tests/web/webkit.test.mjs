// What is WebKit's own of the browser build (the run, the offline start,
// the sound's first tap and the scripted session run in every engine in
// engines_play.test.mjs and engines_builds.test.mjs): the game playing on
// where an older iPhone's WebKit lacks an API, the sound started by a key
// too and again after iOS interrupts it, and the page's search for a run's
// ink (WebKit's canvas measures none). A missing WebKitGTK fails with the
// command that installs it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, site, serve, launch, PHONES } from './browser.mjs';
import { openWebKit } from './engine_webkit.mjs';

const PHONE = PHONES.tall;
// Fractions of the screen from its bottom-left corner, as CSS pixels.
const at = (fx, fy) => [PHONE.width * fx, PHONE.height * (1 - fy)];
const START = at(0.5, 0.11);

// The site, and a copy of it whose page first runs fixtures/without_apis.js.
let server, lacking, lackingDir;
before(async () => {
  server = await serve();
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

test('the sound starts at the first input in WebKit, not before', async (t) => {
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
test('the game plays on in WebKit without what an older iPhone lacks', async (t) => {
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
