// The browser build measured against its targets, beside a floor page and two
// peer pages of our own, in one run of headless Chromium as a phone (412 x 915
// CSS pixels at 2.625), in two browser set-ups (browser_setups.mjs: the
// tests' software canvas, and GPU rasterisation on SwiftShader):
//
//   node bench/web/web_bench.mjs [--rounds N] [--seconds S] [--json FILE]
//
// (after bash scripts/web.sh --build-only and, once, cd bench/web && npm ci).
// The game's first menu frame and a busy run frame are recorded from the
// build once (recorded_frames.mjs); the pages that draw them (bench_site.mjs):
// - the floor (floor.html, floor.js): the game's real wasm compiled and
//   instantiated (streaming, imports stubbed), the game's font, the recorded
//   drawing list handed to the page layer's own vkDraw, vkPictures and vkAtlas
//   (a sheet on a first visit, the kept rasters from the cache storage on a
//   later one), and nothing else;
// - the peers (peer.html with pixi_page.js or phaser_page.js): the same
//   pictures (SVG files at the rasters' sizes), labels and font, drawn with
//   pixi.js v8 (Assets, Sprite, Text) and with Phaser (a Scene: load.svg,
//   add.image, add.text), the libraries from bench/web/node_modules.
// Per set-up it prints, as the game's figure beside the floor's and the
// peers' and the game's over each: the first menu frame (first and later
// visit, and a first over a phone's network), its first contentful paint,
// the bytes before it; a busy frame's whole renderer main thread from a
// trace, and frames later than 20 ms in S seconds of it (default 60); starts
// are medians of N rounds (default 7), the pages in turns.
import { existsSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, phoneContext, firstFrame } from '../../tests/web/browser.mjs';
import { PHONE, busyFrames, middleMean } from './busy_frame.mjs';
import { option } from './command_line.mjs';
import { SETUPS, launchSetup, gpuFeatures } from './browser_setups.mjs';
import { recordFrames, callsOf } from './recorded_frames.mjs';
import { makeBenchSite } from './bench_site.mjs';
import { benchPages, PAGE_NAMES, visitPair, phoneNetworkStart } from './page_visits.mjs';
import { openBusy, tracedFrame, lateFrames, memoryOf } from './busy_pages.mjs';

const ROUNDS = Number(option('--rounds', 7));
const RUN_SECONDS = Number(option('--seconds', 60));
const jsonFile = option('--json', null);
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Bytes over the wire for a first visit and a second one with the service
// worker, from the server's log of its answers.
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

// Everything measured in one browser set-up.
async function measure(browser, pages, setup, log, gameUrl) {
  const starts = Object.fromEntries(PAGE_NAMES.map((n) => [n, { frame: [], later: [], paint: [], laterPaint: [], bytes: [], phone: [] }]));
  for (let r = 0; r < ROUNDS; ++r) {
    const order = PAGE_NAMES.map((_, i) => PAGE_NAMES[(i + r) % PAGE_NAMES.length]);
    for (const name of order) {
      const { first, later } = await visitPair(browser, pages[name]);
      const s = starts[name];
      s.frame.push(first.frame);
      s.later.push(later.frame);
      s.paint.push(first.paint);
      s.laterPaint.push(later.paint);
      s.bytes.push(first.bytes);
    }
    for (const name of order) starts[name].phone.push(await phoneNetworkStart(browser, pages[name]));
  }
  const busy = {};
  for (const name of PAGE_NAMES) {
    const open = await openBusy(browser, name, pages[name]);
    try {
      const traced = await tracedFrame(open);
      const late = await lateFrames(open, RUN_SECONDS);
      busy[name] = { ...traced, late, memory: name === 'game' ? await memoryOf(open) : null };
    } finally {
      await open.context.close();
    }
  }
  const today = await busyFrames(browser, gameUrl);
  const wire = setup.short === 'software' ? await visits(browser, gameUrl, log) : null;
  return { starts, busy, today, wire };
}

const ms1 = (v) => `${v.toFixed(1)} ms`;
const ms2 = (v) => `${v.toFixed(2)} ms`;
const kB = (v) => `${(v / 1000).toFixed(0)} kB`;
const mib = (v) => `${(v / 1048576).toFixed(1)} MiB`;
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;
const NAMES = { floor: 'floor', pixi: 'pixi.js', phaser: 'Phaser' };

function table(m, setup) {
  const med = (name, key) => median(m.starts[name][key]);
  const rows = [];
  // A figure of each page; its targets: the game over the floor or a peer, or the game's own.
  // (No ratio of a count of late frames, nor of a time too short to tell.)
  const row = (figure, values, show, targets, { ratios = true } = {}) => {
    const over = (peer) => (ratios && Number.isFinite(values[peer]) && values[peer] >= 0.05 && values.game >= 0.05
      ? ratio(values.game, values[peer]) : '—');
    const verdicts = [];
    const wanted = [];
    for (const [against, limit] of Object.entries(targets)) {
      const measured = against === 'own' ? values.game : values.game / values[against];
      wanted.push(against === 'own' ? `≤ ${limit.text}` : `≤ ${limit}x ${NAMES[against]}`);
      verdicts.push(`${measured <= (against === 'own' ? limit.value : limit) ? 'meets' : 'misses'}`);
    }
    rows.push([figure, wanted.join(', ') || '—', ...PAGE_NAMES.map((n) => (Number.isFinite(values[n]) ? show(values[n]) : '—')),
               over('floor'), over('pixi'), over('phaser'), verdicts.join(', ') || '—']);
  };
  const each = (f) => Object.fromEntries(PAGE_NAMES.map((n) => [n, f(n)]));
  row('first visit, first menu frame', each((n) => med(n, 'frame')), ms1, { floor: 1.15, pixi: 0.5, phaser: 0.3 });
  row('later visit, first menu frame', each((n) => med(n, 'later')), ms1, { floor: 1.15 });
  row('first visit, first contentful paint', each((n) => med(n, 'paint')), ms1, { floor: 1.2 });
  row('later visit, first contentful paint', each((n) => med(n, 'laterPaint')), ms1, { floor: 1.2 });
  row('first visit over a phone\'s network (10 Mbit/s, 40 ms), first menu frame', each((n) => med(n, 'phone')), ms1, { floor: 1.25 });
  row('bytes before the first frame, first visit (compressed, headers included)', each((n) => med(n, 'bytes')), kB,
      { own: { value: 260e3, text: '260 kB' } });
  row(`busy frame, whole renderer main thread (trace; the game's less the benchmark's ${ms2(m.busy.game.held)} setting its state)`,
      each((n) => m.busy[n].main), ms2,
      setup.short === 'gpu' ? { pixi: 1.0 } : {});
  row('for reference: busy frame, GPU process main thread (trace)', each((n) => m.busy[n].gpu), ms2, {});
  const late = each((n) => m.busy[n].late.late);
  row(`busy frames later than 20 ms in ${RUN_SECONDS} s`, late, (v) => String(v),
      { own: { value: Math.ceil((2 * m.busy.game.late.frames) / 3600 - 1e-9), text: '2 of 3600' } }, { ratios: false });
  rows[rows.length - 1][2] = `${late.game} of ${m.busy.game.late.frames}`;
  for (const n of ['floor', 'pixi', 'phaser']) rows[rows.length - 1][PAGE_NAMES.indexOf(n) + 2] = `${late[n]} of ${m.busy[n].late.frames}`;
  const t = m.today;
  const frame = { game: middleMean(t.game), floor: middleMean(t.canvas2d.times) };
  row(`for reference: busy frame, the wasm's frame and draw calls alone vs the floor's ${t.sprites} picture calls replayed (page hooks)`,
      frame, ms2, {});
  rows.push(['for reference: the floor\'s picture calls in WebGL: a quad a call; all in one draw call from one texture', '—', '—',
             t.webgl ? `${ms2(middleMean(t.webgl.times))}; ${t.batched ? ms2(middleMean(t.batched.times)) : 'not measured'}` : 'no WebGL',
             '—', '—', '—', '—', '—', '—']);
  rows.push(['for reference: making a context at the screen\'s size, main thread', '—',
             `WebGL ${ms1(t.contexts.webgl)}, Canvas 2D ${ms1(t.contexts.canvas2d)}`, '—', '—', '—', '—', '—', '—', '—']);
  if (m.wire) {
    rows.push(['bytes over the wire, first visit, all (compressed, headers included)', '—',
               `${kB(m.wire.first.bytes)} in ${m.wire.first.requests} answers (${m.wire.first.full} whole files)`, '—', '—', '—', '—', '—', '—', '—']);
    rows.push(['bytes over the wire, second visit', '0', `${m.wire.again.bytes} B in ${m.wire.again.requests} answers`, '—', '—', '—',
               '—', '—', '—', m.wire.again.bytes === 0 ? 'meets' : 'misses']);
    const mem = m.busy.game.memory;
    rows.push([`wasm memory and JS heap (after a collection) at the end of the busy run`, '—', `${mib(mem.wasm)}, ${mib(mem.heap)}`,
               '—', '—', '—', '—', '—', '—', '—']);
  }
  return rows;
}

async function main() {
  const load = os.loadavg();
  const log = path.join(os.tmpdir(), `vk-bench-answers-${process.pid}.log`);
  const game = await serve(null, { log });
  const report = { rounds: ROUNDS, seconds: RUN_SECONDS, load: [load], setups: {} };
  let site = null, bench = null;
  try {
    for (const setup of SETUPS) {
      const { browser, done } = await launchSetup(setup);
      try {
        if (!site) {
          const recorded = await recordFrames(browser, game.url);
          site = makeBenchSite(recorded);
          bench = await serve(null, { root: site });
          report.frames = Object.fromEntries(['menu', 'busy'].map((n) => {
            const calls = callsOf(recorded[n]);
            return [n, { pictures: calls.filter((c) => c.kind === 'picture').length,
                         sheet: new Set(calls.filter((c) => c.kind === 'picture').map((c) => c.index)).size,
                         labels: calls.filter((c) => c.kind === 'label').length }];
          }));
        }
        const pages = benchPages(game.url, bench.url, report.frames.menu.sheet);
        const gpu = await gpuFeatures(browser);
        const m = await measure(browser, pages, setup, log, game.url);
        report.setups[setup.short] = { gpu, ...m, rows: table(m, setup) };
      } finally {
        await browser.close();
        done();
      }
    }
  } finally {
    game.stop();
    bench?.stop();
    if (site) rmSync(site, { recursive: true, force: true });
    rmSync(log, { force: true });
  }
  report.load.push(os.loadavg());

  const f = report.frames;
  console.log(`Headless Chromium as a phone, ${PHONE.width} x ${PHONE.height} at ${PHONE.ratio}; starts: medians of ${ROUNDS} ` +
              `rounds, the pages in turns; load average ${report.load[0].map((v) => v.toFixed(1)).join(' ')} at the start, ` +
              `${report.load[1].map((v) => v.toFixed(1)).join(' ')} at the end.`);
  console.log(`First menu frame: ${f.menu.pictures} picture calls of ${f.menu.sheet} pictures, ${f.menu.labels} labels; ` +
              `busy frame: ${f.busy.pictures} picture calls of ${f.busy.sheet} pictures, ${f.busy.labels} label(s), one changing.`);
  for (const setup of SETUPS) {
    const s = report.setups[setup.short];
    console.log(`\n${setup.name}: rasterisation ${s.gpu.rasterization}, compositing ${s.gpu.compositing}, WebGL ${s.gpu.webgl}\n`);
    console.log('| figure | target | game | floor | pixi.js | Phaser | game / floor | game / pixi | game / Phaser | verdict |');
    console.log('|---|---|---|---|---|---|---|---|---|---|');
    for (const r of s.rows) console.log(`| ${r.join(' | ')} |`);
  }
  if (jsonFile) {
    for (const s of Object.values(report.setups)) {
      const t = s.today;
      s.today = { game: middleMean(t.game), floor: middleMean(t.canvas2d.times), sprites: t.sprites, cars: t.cars,
                  pedestrians: t.pedestrians, contexts: t.contexts };
    }
    writeFileSync(jsonFile, JSON.stringify(report, null, 2));
  }
}

await main();
