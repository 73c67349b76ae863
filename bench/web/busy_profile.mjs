// Where the main thread's time of a busy run frame goes: Chromium's sampling
// profiler over 300 busy frames (the benchmark's, bench/web/web_bench.mjs),
// self time by function, largest first.
//
//   node bench/web/busy_profile.mjs [--site DIR] [--top N] [--interval US]
//
// It prints the benchmark's figure first (--top 0: only that).
//
// Only a build linked with --profiling-funcs names the wasm's functions (and
// its exports vk_frame and vk_render, which this needs to tell the frame's
// samples from the rest).
import { busyLinesOf, startRun, busyFrames, middleMean } from './busy_frame.mjs';
import { launch, serve, phoneContext, firstFrame } from '../../tests/web/browser.mjs';
import { option } from './command_line.mjs';

const TOP = Number(option('--top', 40));
const INTERVAL = Number(option('--interval', 50));
const root = option('--site', undefined);

const server = await serve(null, root ? { root } : {});
const browser = await launch();
try {
  const busy = await busyFrames(browser, server.url);
  const game = middleMean(busy.game), floor = middleMean(busy.canvas2d.times);
  console.log(`busy frame ${game.toFixed(3)} ms vs floor ${floor.toFixed(3)} ms drawing the same ${busy.sprites} ` +
              `pictures: ${(game / floor).toFixed(2)}x`);
  if (TOP > 0) await profile();
} finally {
  await browser.close();
  server.stop();
}

async function profile() {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(`${server.url}?no-worker`);
  await firstFrame(page);
  await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 30000 });
  await startRun(page);
  await page.evaluate((lines) => {
    vkWeb.hooks.beforeFrame = () => vkWeb.set(lines);
  }, await busyLinesOf(page));
  const frames = (n) => page.evaluate((count) => new Promise((resolve) => {
    const times = [];
    vkWeb.hooks.afterFrame = (ms) => {
      times.push(ms);
      if (times.length === count) {
        vkWeb.hooks.afterFrame = null;
        resolve(times);
      }
    };
  }), n);
  await frames(60);
  const plain = middleMean(await frames(300));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: INTERVAL });
  await cdp.send('Profiler.start');
  const times = await frames(300);
  const { profile } = await cdp.send('Profiler.stop');

  // Only what runs inside the game's frame and drawing (what the benchmark
  // times), under the wasm's exports vk_frame and vk_render; with the
  // inclusive time of each export.
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const rootOf = (id) => {
    let found = null;
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const name = byId.get(at).callFrame.functionName;
      if (name === 'vk_frame' || name === 'vk_render') found = name;
    }
    return found;
  };
  const self = new Map(), exports = new Map();
  const deltas = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    const root = rootOf(id);
    if (!root) return;
    const ms = (deltas[i + 1] ?? 0) / 1000;
    exports.set(root, (exports.get(root) || 0) + ms);
    const f = byId.get(id).callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? f.url.split('/').pop() : ''}:${f.lineNumber + 1}`;
    self.set(name, (self.get(name) || 0) + ms);
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  console.log(`300 busy frames unprofiled: ${plain.toFixed(3)} ms each (_vk_frame + _vk_render, the mean of the middle ` +
              `four fifths); profiled: ${middleMean(times).toFixed(3)} ms`);
  console.log(`profiled within them: ${(total / 300).toFixed(3)} ms a frame; ` +
              [...exports.entries()].map(([k, v]) => `${k} ${(v / 300).toFixed(3)} ms`).join(', ') + '\n');
  for (const [name, ms] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, TOP))
    console.log(`${(ms / 300).toFixed(4)} ms/frame  ${((100 * ms) / total).toFixed(1).padStart(5)}%  ${name}`);
  await context.close();
}
