// The browser build measured against its targets, side by side with a floor
// page of our own in one run of headless Chromium as a phone (412 x 915 CSS
// pixels at 2.625):
//
//   node bench/web/web_bench.mjs [--rounds N] [--seconds S] [--json FILE]
//
// (after bash scripts/web.sh --build-only). It prints a table:
// - navigation to the first menu frame, a first visit and a later one,
//   against the floor page (bench/web/floor.html: a wasm module of the
//   game's size and the game's largest picture drawn over the whole screen);
//   medians of N rounds;
// - main-thread time of a busy run frame (twelve cars, a crossing, smoke:
//   the shared state set so before every frame) against the floor, the same
//   page drawing the same pictures with the same calls and nothing else, in
//   Canvas 2D and, for the choice between them, in WebGL: a quad a call, and
//   all in one call from one texture (the least a WebGL renderer could do),
//   with what making either context costs;
// - for reference, a first visit over a phone's network (throttled);
// - bytes over the wire (headers and compressed bodies, as the server sent
//   them) for a first visit and for a second one with the service worker;
// - wasm memory and JS heap at the end of an S-second run (default 60).
import { mkdtempSync, readFileSync, writeFileSync, readdirSync, statSync, copyFileSync, existsSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, site, launch, serve, phoneContext, firstFrame } from '../../tests/web/browser.mjs';
import { PHONE, at, startRun, busyFrames, middleMean } from './busy_frame.mjs';
import { option } from './command_line.mjs';

const ROUNDS = Number(option('--rounds', 5));
const RUN_SECONDS = Number(option('--seconds', 60));
const jsonFile = option('--json', null);
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// A valid wasm module of `bytes` bytes: the header and one custom section.
function paddedModule(bytes) {
  const name = Buffer.from('floor');
  const leb = (n) => {
    const out = [];
    do {
      let b = n & 0x7f;
      n >>>= 7;
      if (n) b |= 0x80;
      out.push(b);
    } while (n);
    return out;
  };
  let payload = bytes - 8 - 1 - 1 - name.length;
  for (let k = 0; k < 3; ++k) payload = bytes - 8 - 1 - leb(payload + 1 + name.length).length - 1 - name.length;
  const content = Buffer.concat([Buffer.from([name.length]), name, Buffer.alloc(payload)]);
  return Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 0]), Buffer.from(leb(content.length)), content]);
}

function floorSite() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vk-floor-'));
  copyFileSync(path.join(repo, 'bench/web/floor.html'), path.join(dir, 'index.html'));
  writeFileSync(path.join(dir, 'floor.wasm'), paddedModule(statSync(path.join(site, 'vurmakline.wasm')).size));
  const art = path.join(repo, 'build/web/staged-assets/art');
  const largest = readdirSync(art).map((f) => [f, statSync(path.join(art, f)).size]).sort((a, b) => b[1] - a[1])[0][0];
  copyFileSync(path.join(art, largest), path.join(dir, 'picture.svg'));
  return { dir, picture: largest };
}

// A first visit in a new profile, then a later one in the same profile once
// the first has settled (the game's service worker and raster cache filled).
async function firstFrameTimes(browser, url, done, settled) {
  const context = await phoneContext(browser);
  const times = [];
  for (let visit = 0; visit < 2; ++visit) {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(done, null, { timeout: 30000 });
    times.push(await page.evaluate(() => performance.getEntriesByName('vk-first-frame')[0].startTime));
    if (visit === 0) await page.waitForFunction(settled, null, { timeout: 30000 });
    await page.waitForTimeout(500);
    await page.close();
  }
  await context.close();
  return times;
}

// A first visit over a phone's network: the page's own throttling of 10
// Mbit/s down, 5 up, 40 ms each way.
const PHONE_NETWORK = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
async function phoneNetworkStart(browser, url, done) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', PHONE_NETWORK);
  await page.goto(url);
  await page.waitForFunction(done, null, { timeout: 60000 });
  const ms = await page.evaluate(() => performance.getEntriesByName('vk-first-frame')[0].startTime);
  await context.close();
  return ms;
}

async function visits(browser, url, log) {
  const bytes = () => (existsSync(log) ? readFileSync(log, 'utf8').trim().split('\n').filter(Boolean) : [])
    .map((l) => l.split(' ')).reduce((acc, [, status, n]) => ({ bytes: acc.bytes + Number(n), requests: acc.requests + 1,
      full: acc.full + (status === '200' ? 1 : 0) }), { bytes: 0, requests: 0, full: 0 });
  const context = await phoneContext(browser);
  const page = await context.newPage();
  writeFileSync(log, '');
  await page.goto(url);
  await firstFrame(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await page.waitForTimeout(1000);
  const first = bytes();
  writeFileSync(log, '');
  const second = await context.newPage();
  await second.goto(url);
  await firstFrame(second);
  await second.waitForTimeout(1000);
  const again = bytes();
  await context.close();
  return { first, again };
}

async function memoryAfterRun(browser, url) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(`${url}?no-worker`);
  await firstFrame(page);
  await startRun(page);
  // A little steering now and then, as a player does.
  for (let t = 0; t < RUN_SECONDS; t += 2) {
    await page.touchscreen.tap(...at(t % 4 ? 0.35 : 0.65, 0.08));
    await page.waitForTimeout(2000);
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => Module.HEAPU8.length);
  const frames = await page.evaluate(() => vkWeb.state.frames);
  await context.close();
  return { heap: heap.usedSize, wasm, frames };
}

async function floorHeap(browser, url) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.floorDone);
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  await context.close();
  return heap.usedSize;
}

async function main() {
  const floor = floorSite();
  const log = path.join(floor.dir, 'answers.log');
  const game = await serve(null, { log });
  const floorServer = await serve(null, { root: floor.dir });
  const browser = await launch();
  try {
    const gameStarts = [], floorStarts = [], gameLater = [], floorLater = [], gameOnPhoneNetwork = [], floorOnPhoneNetwork = [];
    for (let r = 0; r < ROUNDS; ++r) {
      const g = await firstFrameTimes(browser, game.url, () => window.vkWeb && vkWeb.state.first,
        () => navigator.serviceWorker.controller && vkWeb.state.allArt === vkWeb.state.layouts);
      const f = await firstFrameTimes(browser, floorServer.url, () => window.floorDone, () => true);
      gameStarts.push(g[0]);
      gameLater.push(g[1]);
      floorStarts.push(f[0]);
      floorLater.push(f[1]);
      gameOnPhoneNetwork.push(await phoneNetworkStart(browser, game.url, () => window.vkWeb && vkWeb.state.first));
      floorOnPhoneNetwork.push(await phoneNetworkStart(browser, floorServer.url, () => window.floorDone));
    }
    const busy = await busyFrames(browser, game.url);
    const wire = await visits(browser, game.url, log);
    const memory = await memoryAfterRun(browser, game.url);
    const floorJs = await floorHeap(browser, floorServer.url);

    const ms = (v) => `${v.toFixed(2)} ms`;
    const ms1 = (v) => `${v.toFixed(1)} ms`;
    const mb = (v) => `${(v / 1e6).toFixed(2)} MB`;
    const mib = (v) => `${(v / 1048576).toFixed(1)} MiB`;
    const start = { game: median(gameStarts), floor: median(floorStarts) };
    const later = { game: median(gameLater), floor: median(floorLater) };
    const frame = { game: middleMean(busy.game), floor: middleMean(busy.canvas2d.times), webgl: busy.webgl ? middleMean(busy.webgl.times) : null,
                    canvasGap: median(busy.canvas2d.gaps), webglGap: busy.webgl ? median(busy.webgl.gaps) : null,
                    batched: busy.batched ? middleMean(busy.batched.times) : null };
    const verdict = (ok) => (ok ? 'meets' : 'misses');
    const rows = [
      ['navigation to the first menu frame vs floor page (first visit)', '≤ 1.5x',
       `${(start.game / start.floor).toFixed(2)}x (${ms1(start.game)} vs ${ms1(start.floor)})`, verdict(start.game <= 1.5 * start.floor)],
      ['navigation to the first menu frame vs floor page (later visit)', '≤ 1.5x',
       `${(later.game / later.floor).toFixed(2)}x (${ms1(later.game)} vs ${ms1(later.floor)})`, verdict(later.game <= 1.5 * later.floor)],
      ['for reference: a first visit to the first menu frame over a phone\'s network (10 Mbit/s, 40 ms)', '—',
       `${ms1(median(gameOnPhoneNetwork))} (floor page ${ms1(median(floorOnPhoneNetwork))}, its wasm a compressible stand-in)`, '—'],
      [`main-thread time of a busy run frame vs floor drawing the same ${busy.sprites} pictures`, '≤ 1.3x',
       `${(frame.game / frame.floor).toFixed(2)}x (${ms(frame.game)} vs ${ms(frame.floor)})`, verdict(frame.game <= 1.3 * frame.floor)],
      ['bytes over the wire, first visit (compressed, headers included)', '≤ 2.5 MB',
       `${mb(wire.first.bytes)} in ${wire.first.requests} answers (${wire.first.full} whole files)`, verdict(wire.first.bytes <= 2.5e6)],
      ['bytes over the wire, second visit', '0', `${wire.again.bytes} B in ${wire.again.requests} answers`, verdict(wire.again.bytes === 0)],
      [`wasm memory at the end of a ${RUN_SECONDS} s run`, '—', mib(memory.wasm), '—'],
      [`JS heap at the end of a ${RUN_SECONDS} s run (after a collection)`, '—', `${mib(memory.heap)} (floor page ${mib(floorJs)})`, '—'],
      ['for reference: the floor\'s frame in WebGL (the same quads)', '—',
       frame.webgl === null ? 'no WebGL' : `${ms(frame.webgl)} main thread; ${ms(frame.webglGap)} between frames (Canvas 2D ${ms(frame.canvasGap)})`, '—'],
      ['for reference: the same quads in WebGL from one texture in one draw call', '—',
       frame.batched === null ? 'not measured (no WebGL, or the pictures do not fit one texture)' : `${ms(frame.batched)} main thread`, '—'],
      ['for reference: making a context at the screen\'s size, main thread', '—',
       `WebGL ${ms1(busy.contexts.webgl)}, Canvas 2D ${ms1(busy.contexts.canvas2d)}`, '—'],
    ];
    console.log(`Headless Chromium as a phone, ${PHONE.width} x ${PHONE.height} at ${PHONE.ratio}; medians of ${ROUNDS} starts; frames: the mean of the middle four fifths of 300.`);
    console.log(`Busy frame: ${busy.cars} traffic cars and ${busy.pedestrians} pedestrians shown; floor picture ${floor.picture}; ${memory.frames} frames in the run.\n`);
    console.log('| figure | target | measured | verdict |');
    console.log('|---|---|---|---|');
    for (const r of rows) console.log(`| ${r.join(' | ')} |`);
    if (jsonFile) writeFileSync(jsonFile, JSON.stringify({ gameStarts, floorStarts, gameLater, floorLater, gameOnPhoneNetwork, floorOnPhoneNetwork, busy: { ...busy, canvas2d: undefined, webgl: undefined, batched: undefined, frame }, wire, memory, floorJs }, null, 2));
  } finally {
    await browser.close();
    game.stop();
    floorServer.stop();
    rmSync(floor.dir, { recursive: true, force: true });
  }
}

await main();
