// The busy run frame on each measured page (busy_frame.mjs for the game; the
// floor's and the peers' `?busy`: the recorded frame, its distance label
// changing in every frame), and what the benchmark reads of it: the whole
// main thread a frame from a trace, and the frames that came late in a run.
import { phoneContext, firstFrame } from '../../tests/web/browser.mjs';
import { startRun, busyLinesOf } from './busy_frame.mjs';

// A page drawing the busy frame in every animation frame, a second into it
// (every picture rasterised and uploaded); frames() counts the frames drawn,
// held() the milliseconds the benchmark spent setting the game's busy state
// before its frames (about a millisecond a frame: no part of the game's).

export async function openBusy(browser, name, p) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(p.busyUrl);
  let frames;
  if (name === 'game') {
    await firstFrame(page);
    await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 30000 });
    await startRun(page);
    const lines = await busyLinesOf(page);
    await page.evaluate((l) => {
      window.benchHeld = 0;
      vkWeb.hooks.beforeFrame = () => {
        const t0 = performance.now();
        vkWeb.set(l);
        window.benchHeld += performance.now() - t0;
      };
    }, lines);
    frames = () => page.evaluate(() => vkWeb.state.frames);
  } else {
    await page.waitForFunction(p.done, null, { timeout: 30000 });
    frames = () => page.evaluate(() => window.floorFrames || window.peerFrames);
  }
  const held = () => page.evaluate(() => window.benchHeld || 0);
  await page.waitForTimeout(1000);
  return { context, page, frames, held };
}

async function readTrace(cdp, stream) {
  const parts = [];
  for (;;) {
    const { data, eof, base64Encoded } = await cdp.send('IO.read', { handle: stream, size: 1 << 22 });
    parts.push(base64Encoded ? Buffer.from(data, 'base64').toString('utf8') : data);
    if (eof) break;
  }
  await cdp.send('IO.close', { handle: stream });
  const trace = JSON.parse(parts.join(''));
  return Array.isArray(trace) ? trace : trace.traceEvents;
}

// Milliseconds covered by the tasks of a thread (their union: a task run
// inside another counts once).
function busyTime(events) {
  const spans = events.map((e) => [e.ts, e.ts + e.dur]).sort((a, b) => a[0] - b[0]);
  let total = 0, end = -Infinity;
  for (const [from, to] of spans) {
    if (to <= end) continue;
    total += to - Math.max(from, end);
    end = to;
  }
  return total / 1000;
}

// The busy frame's whole main thread from a trace of `ms` milliseconds: every
// task Chromium ran on the page's renderer main thread (the script, the
// style and layout, paint, the canvas's raster where it is done there, the
// commit), less the benchmark's setting of the busy state, a frame's share;
// and for reference the GPU process's main thread, where the raster and the
// drawing go with GPU rasterisation.
export async function tracedFrame({ page, context, frames, held }, ms = 5000) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Tracing.start', {
    transferMode: 'ReturnAsStream',
    traceConfig: { recordMode: 'recordAsMuchAsPossible', includedCategories: ['toplevel', 'devtools.timeline', '__metadata'] },
  });
  const before = await frames(), heldBefore = await held();
  await page.waitForTimeout(ms);
  const drawn = (await frames()) - before, heldMs = (await held()) - heldBefore;
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.end');
  const events = await readTrace(cdp, (await complete).stream);
  await cdp.detach();

  const threads = new Map();
  const processNames = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.ph === 'M' && e.name === 'process_name') processNames.set(e.pid, e.args.name);
  }
  // The page's renderer: the one whose main thread ran its animation frames.
  const animationFrames = new Map();
  for (const e of events)
    if (e.name === 'FireAnimationFrame' && threads.get(`${e.pid}:${e.tid}`) === 'CrRendererMain')
      animationFrames.set(e.pid, (animationFrames.get(e.pid) || 0) + 1);
  const renderer = [...animationFrames.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
  const tasks = (pid, thread) => events.filter((e) => e.ph === 'X' && e.pid === pid && /toplevel/.test(e.cat) &&
                                                  threads.get(`${e.pid}:${e.tid}`) === thread && e.dur !== undefined);
  const gpu = [...processNames.entries()].find(([, n]) => /GPU/i.test(n))?.[0];
  return {
    frames: drawn,
    held: heldMs / drawn,
    main: renderer === undefined ? NaN : (busyTime(tasks(renderer, 'CrRendererMain')) - heldMs) / drawn,
    gpu: gpu === undefined ? NaN : busyTime(tasks(gpu, 'CrGpuMain')) / drawn,
  };
}

// Animation frames in `seconds` of the busy frame, and how many of them came
// more than 20 ms after the one before.
export async function lateFrames({ page }, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let last = null, late = 0, frames = 0, start = null;
    const step = (now) => {
      if (start === null) start = now;
      if (last !== null) {
        ++frames;
        if (now - last > 20) ++late;
      }
      last = now;
      if (now - start < ms) requestAnimationFrame(step);
      else resolve({ frames, late });
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
}

// The game's memory at the end of a run: the wasm's and the JS heap's after a collection.
export async function memoryOf({ page, context }) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  return { heap: heap.usedSize, wasm: await page.evaluate(() => (window.Module && Module.HEAPU8 ? Module.HEAPU8.length : 0)) };
}
