// The first menu frame comes from the assets package alone: the rest of the
// art (vurmakline.art.data) is fetched once that frame is on the screen, and
// what follows the frame (the rest written in, the pictures checked and
// rasterised, rasters kept, the sound opened) waits for its paint and runs
// in slices short enough for the frames after it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { phoneContext, firstFrame, sharedBrowser, until, PHONES, repo } from './browser.mjs';
import { SETUPS, launchSetup } from '../../bench/web/browser_setups.mjs';

const shared = sharedBrowser(before, after);
const REST = '**/vurmakline.art.data';
const START = [PHONES.tall.width * 0.5, PHONES.tall.height * 0.89];

// The art the package holds, as the build's list names it.
const packaged = readFileSync(path.join(repo, 'assets/web/first_frame_art.txt'), 'utf8').split('\n')
  .map((line) => line.split('#')[0].trim()).filter(Boolean).sort();
// The menu's pictures a first start's settings do not show: the other cars'
// previews, the sound switched off.
const OTHER_SETTINGS = /^(preview_[a-z]+|mark_[a-z]+_off)\.svg$/;

// The rest of the art held back until the test lets it go (or answers it itself).
async function holdRest(context, answer = (route) => route.continue()) {
  const held = { asked: 0 };
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await context.route(REST, async (route) => {
    ++held.asked;
    await released;
    await answer(route);
  });
  held.release = release;
  return held;
}

const firstFrameFiles = (page) => page.evaluate(() => ({
  drawn: [...new Set(vkPictures.list().filter((p) => p.drawnW > 0).map((p) => p.file.replace('/assets/art/', '')))].sort(),
  waiting: vkPictures.list().filter((p) => p.drawnW === 0).length,
  inPackage: Module.FS.readdir('/assets/art').filter((f) => !f.startsWith('.')).sort(),
  restIn: vkPack.arrived(),
}));

const cases = [
  { phone: 'tall', locale: 'en-US' },
  { phone: 'tall', locale: 'ru-RU' },
  { phone: 'small', locale: 'en-US' },
  { phone: 'small', locale: 'ru-RU' },
];
for (const c of cases)
  test(`${c.phone} phone, ${c.locale}: the first menu frame is drawn from the package alone, with every picture it holds`, async () => {
    const context = await phoneContext(shared.browser, PHONES[c.phone], { locale: c.locale });
    const held = await holdRest(context);
    const page = await context.newPage();
    await page.goto(`${shared.server.url}?no-worker`);
    await firstFrame(page);
    const f = await firstFrameFiles(page);
    assert.equal(f.restIn, false, 'the rest of the art came before the first frame');
    assert.equal(f.waiting, 0, 'a picture of the first frame is not drawn');
    assert.deepEqual(f.inPackage, packaged);
    // Every package file the frame does not draw is one another player's settings show.
    const unused = packaged.filter((name) => !f.drawn.includes(name));
    assert.deepEqual(unused.filter((name) => !OTHER_SETTINGS.test(name)), [], `drawn: ${f.drawn.join(', ')}`);
    assert.ok(f.drawn.every((name) => packaged.includes(name)));
    held.release();
    await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 20000 });
    assert.equal(held.asked, 1);
    await context.close();
  });

test('a frame that needs a picture of the rest is held until the rest is in, then a run plays', async () => {
  const context = await phoneContext(shared.browser);
  const held = await holdRest(context);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
  await page.waitForTimeout(300);
  assert.equal(held.asked, 1, 'the rest is asked for once the first frame is on the screen');
  // START now: the countdown's pictures are in the rest, still held.
  await page.touchscreen.tap(...START);
  await page.waitForTimeout(500);
  const meanwhile = await page.evaluate(() => ({ ...vkWeb.state, waiting: vkPictures.list().filter((p) => !p.drawnW).length }));
  assert.ok(meanwhile.waiting > 0, 'no picture waits for the rest');
  assert.equal(meanwhile.quit, false);
  const framesHeld = meanwhile.frames;
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => vkWeb.state.frames), framesHeld, 'a frame without its pictures was shown');
  held.release();
  await until(page, 'the run under way', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);
  await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 20000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('the rest of the art missing stops the game behind the menu, naming the file', async () => {
  const context = await phoneContext(shared.browser);
  const held = await holdRest(context, (route) => route.fulfill({ status: 404, body: 'none' }));
  held.release();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => errors.push(m.text()));
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  await page.waitForFunction(() => document.body.dataset.failed === 'asset', null, { timeout: 15000 });
  assert.ok(errors.some((e) => e.includes('vurmakline.art.data: the server answered 404')), errors.join('\n'));
  assert.ok(errors.some((e) => /missing or broken asset: .*\/assets\/art\//.test(e)), errors.join('\n'));
  await context.close();
});

test('an offline second visit has the rest of the art from the service worker, and a run plays', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(shared.server.url);
  await firstFrame(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null && vkWeb.state.allArt === vkWeb.state.layouts,
                             null, { timeout: 30000 });
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 20000 });
  const rest = await page.evaluate(() => performance.getEntriesByType('resource').filter((r) => r.name.endsWith('vurmakline.art.data'))
    .map((r) => r.workerStart > 0));
  assert.deepEqual(rest, [true]);
  await page.touchscreen.tap(...START);
  await until(page, 'the run under way', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);
  await context.close();
});

// A phone is several times slower than this machine: the page runs with its
// processor slowed four times, where the work behind the first frame done at
// once takes 20 ms and more in one task. A slice stops once vk_behind.js's
// 4 ms have gone, so it lasts that and one unit of work (writing one file,
// building and checking one picture, planning one group of rasters, each a
// millisecond or two slowed): 5 to 6 ms measured here, 12 ms at most, which
// leaves most of a 60 Hz frame to the game and the browser.
const SLICE_BUDGET_MS = 12;

// In both of the benchmark's set-ups: with GPU rasterisation the first paint
// comes well after the frame is drawn, later than the animation frame after it.
for (const setup of SETUPS)
  test(`${setup.short}: the work behind the first frame starts after its paint and runs in slices shorter than a frame`, async () => {
    const { browser, done } = setup.flags.length ? await launchSetup(setup) : { browser: shared.browser, done: () => {} };
    const context = await phoneContext(browser);
    try {
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.goto(`${shared.server.url}?no-worker`);
      await firstFrame(page);
      await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 60000 });
      const t = await page.evaluate(async () => ({
        frame: performance.getEntriesByName('vk-first-frame')[0].startTime,
        paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
        slices: performance.getEntriesByName('vk-behind').map((m) => [m.startTime, m.duration]),
        sound: performance.getEntriesByName('vk-sound-open').map((m) => m.startTime),
        // The pictures a later visit reads first: the first frame's.
        kept: await (await (await caches.open('vk-first-frame')).match(`${location.pathname}first-frame.json`)).json(),
        files: Object.fromEntries(vkPictures.list().map((p) => [p.key, p.file.replace('/assets/art/', '')])),
      }));
      assert.ok(t.slices.length > 0, 'no slice of work behind the frame');
      assert.equal(t.sound.length, 1);
      for (const start of [...t.slices.map(([s]) => s), ...t.sound])
        assert.ok(start >= t.paint, `work at ${start.toFixed(1)} ms, before the frame (drawn at ${t.frame.toFixed(1)}) was painted at ${t.paint.toFixed(1)}`);
      const longest = Math.max(...t.slices.map(([, d]) => d));
      assert.ok(longest <= SLICE_BUDGET_MS, `a slice of ${longest.toFixed(1)} ms (${t.slices.length} slices)`);
      assert.ok(t.kept.length > 0);
      assert.deepEqual(t.kept.filter((key) => !packaged.includes(t.files[key])), [], 'pictures of the rest kept as the first frame\'s');
    } finally {
      await context.close();
      if (browser !== shared.browser) await browser.close();
      done();
    }
  });
