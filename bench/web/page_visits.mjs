// Starts of the measured pages, each in a new profile as a phone: the game,
// the floor and the peers (bench_site.mjs), told apart by how each says its
// first frame is drawn and its later visit is ready.
import { phoneContext } from '../../tests/web/browser.mjs';

// Each page: its address under the game's or the bench site's server, the
// page's word that the first frame is drawn, and what a first visit leaves
// for a later one, once it is there (the game: its service worker and every
// raster kept; the floor: the first frame's rasters and list kept; the peers
// keep what the browser's cache keeps).
export function benchPages(game, bench, floorPictures) {
  return {
    game: { url: game, busyUrl: `${game}?no-worker`, done: () => window.vkWeb && vkWeb.state.first,
            settled: () => navigator.serviceWorker.controller !== null && vkWeb.state.allArt === vkWeb.state.layouts },
    floor: { url: `${bench}floor/`, busyUrl: `${bench}floor/?busy`, done: () => window.floorDone,
             settled: async (count) => (await (await caches.open('vk-rasters')).keys()).length >= count &&
               !!(await (await caches.open('vk-first-frame')).match(`${location.pathname}first-frame.json`)),
             settledArg: floorPictures },
    pixi: { url: `${bench}pixi/`, busyUrl: `${bench}pixi/?busy`, done: () => window.peerDone, settled: () => true },
    phaser: { url: `${bench}phaser/`, busyUrl: `${bench}phaser/?busy`, done: () => window.peerDone, settled: () => true },
  };
}

export const PAGE_NAMES = ['game', 'floor', 'pixi', 'phaser'];

async function until(page, fn, arg, ms = 30000) {
  const end = Date.now() + ms;
  while (!(await page.evaluate(fn, arg))) {
    if (Date.now() > end) throw new Error(`not settled within ${ms} ms: ${fn}`);
    await page.waitForTimeout(50);
  }
}

// The first frame's mark, its first contentful paint (the frame on the
// screen: each page's canvas is hidden until its first frame is drawn), and
// the bytes that crossed the wire before the mark (compressed bodies and
// headers: the navigation's and those of the resources whose answers were
// in by then).
async function startOf(page, done) {
  await page.waitForFunction(done, null, { timeout: 60000 });
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0, null,
                             { timeout: 30000 });
  return page.evaluate(() => {
    const frame = performance.getEntriesByName('vk-first-frame')[0].startTime;
    const nav = performance.getEntriesByType('navigation')[0];
    const bytes = performance.getEntriesByType('resource').filter((r) => r.responseEnd <= frame)
      .reduce((n, r) => n + r.transferSize, nav.transferSize);
    return { frame, paint: performance.getEntriesByName('first-contentful-paint')[0].startTime, bytes };
  });
}

// A first visit in a new profile, then a later one in the same profile once
// the first has settled.
export async function visitPair(browser, p) {
  const context = await phoneContext(browser);
  try {
    const page = await context.newPage();
    await page.goto(p.url);
    const first = await startOf(page, p.done);
    await until(page, p.settled, p.settledArg);
    await page.waitForTimeout(500);
    await page.close();
    const again = await context.newPage();
    await again.goto(p.url);
    const later = await startOf(again, p.done);
    await again.close();
    return { first, later };
  } finally {
    await context.close();
  }
}

// A first visit over a phone's network: 10 Mbit/s down, 5 up, 40 ms each way.
const PHONE_NETWORK = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
export async function phoneNetworkStart(browser, p) {
  const context = await phoneContext(browser);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', PHONE_NETWORK);
    await page.goto(p.url);
    return (await startOf(page, p.done)).frame;
  } finally {
    await context.close();
  }
}
