// A player with the game installed gets a new build: build A installed from
// a copy of the site, then build B served in its place (the copy's page
// written again by scripts/web_site.py from a copy of web/ with one file
// changed, so the worker's list and its build are B's). B is found at the
// next start and loads at once while the menu shows; found during a run, it
// waits for the menu; the settings A stored are B's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, site, repo, phoneContext, firstFrame, PHONES } from './browser.mjs';

const PHONE = PHONES.tall;
const at = (fx, fy) => [PHONE.width * fx, PHONE.height * (1 - fy)];
const START = at(0.5, 0.11);
const END_TAP = at(0.5, 0.7);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const dump = (page) => page.evaluate(() => vkWeb.dump());
async function until(page, what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(page).catch(() => null);
    if (d && check(d)) return d;
    if (Date.now() > end) assert.fail(`${what}: not within ${timeout / 1000} s`);
    await page.waitForTimeout(100);
  }
}

// The build a page runs: B's page script marks itself.
const mark = (page) => page.evaluate(() => window.vkBuildMark || 'A');
const controller = (page) => page.evaluate(() => navigator.serviceWorker.controller?.scriptURL || '');

// Build A, installed: a copy of the site under /game/, its worker in control.
async function installedA(t) {
  const root = mkdtempSync(path.join(os.tmpdir(), 'vk-new-build-'));
  t.after(() => rmSync(root, { recursive: true, force: true }));
  const game = path.join(root, 'game');
  cpSync(site, game, { recursive: true });
  const server = await serve(undefined, { root });
  t.after(() => server.stop());
  const context = await phoneContext(browser);
  t.after(() => context.close());
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(`${server.url}game/`);
  await firstFrame(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  return { root, game, page, errors };
}

// Build B in place of A: the page's files written again from web/ with
// vk.js changed (B's page marks itself), the build's own files kept.
function serveB(root, game) {
  const web = path.join(root, 'web-b');
  cpSync(path.join(repo, 'web'), web, { recursive: true });
  appendFileSync(path.join(web, 'vk.js'), "\nwindow.vkBuildMark = 'B';\n");
  const before = readFileSync(path.join(game, 'sw.js'), 'utf8');
  execFileSync('python3', [path.join(repo, 'scripts/web_site.py'), 'page', web,
                           path.join(repo, 'assets/desktop/com.brimwoldep.vurmakline.svg'), game,
                           path.join(repo, 'build/web/install-art')]);
  const build = (text) => /^const BUILD = "([0-9a-f]+)";$/m.exec(text)?.[1];
  const [a, b] = [build(before), build(readFileSync(path.join(game, 'sw.js'), 'utf8'))];
  assert.ok(a && b && a !== b, `B's worker names another build than A's (${a}, ${b})`);
  return b;
}

// A run to its end with a record of 200 metres, and the tap back to the menu.
async function recordRun(page) {
  await page.touchscreen.tap(...START);
  await until(page, 'the run', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);
  await page.evaluate(() => vkWeb.set('BasicModule.isprCar 0'));
  await until(page, 'the end screen', (d) => d.labels.EndGame?.shown);
  await page.evaluate(() => vkWeb.set('BasicModule.proDistance 3000'));
  await until(page, 'a new record on the end screen', (d) => /NEW RECORD|FOR A START/.test(d.labels.EndGame.text));
  await page.touchscreen.tap(...END_TAP);
}

test('a new build served is running by the next start, with the record set in the old one', async (t) => {
  const { root, game, page, errors } = await installedA(t);
  await recordRun(page);
  await until(page, 'the record in the menu', (d) => d.labels.TextRekord.text === 'BEST RESULT 200 METERS');
  const b = serveB(root, game);

  // The next start: A's page, from A's worker, finds B, which takes over at
  // once (the menu shows) with the page loaded again.
  await page.reload();
  await firstFrame(page);
  const end = Date.now() + 15000;
  while ((await mark(page).catch(() => '')) !== 'B') {
    // The worker is asked only once the time is out: a reload may land in
    // between, and a call into the page then would fail instead of waiting.
    if (Date.now() >= end) assert.fail(`build B not running within 15 s of the start (the worker: ${await controller(page)})`);
    await page.waitForTimeout(100);
  }
  await firstFrame(page);
  assert.match(await controller(page), new RegExp(`sw\\.js\\?build=${b}$`));
  const menu = await until(page, "B's menu", (d) => d.shared['BasicModule.faza_Game'] === 1);
  assert.equal(menu.labels.TextRekord.text, 'BEST RESULT 200 METERS');
  assert.equal(menu.shared['BasicModule.recordDistance1'], 3000);
  assert.deepEqual(errors, []);
});

test('a new build found during a run waits for the menu, and the run goes on', async (t) => {
  const { root, game, page, errors } = await installedA(t);
  await page.touchscreen.tap(...START);
  await until(page, 'the run', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);
  // The page this run plays in: a load of another page would lose it.
  await page.evaluate(() => { window.runPage = true; });
  const b = serveB(root, game);

  // The page looks again (as at a start, or shown again): B installs and
  // takes control of the page, which plays its run on.
  assert.equal(await page.evaluate(() => vkUpdate.check()), true, 'the page registers B');
  await page.waitForFunction((build) => (navigator.serviceWorker.controller?.scriptURL || '').endsWith(`?build=${build}`),
                             b, { timeout: 15000 });
  const from = (await dump(page)).frame;
  await page.waitForTimeout(1500);
  const run = await dump(page);
  assert.equal(run.shared['BasicModule.faza_Game'], 2, 'still in the run');
  assert.ok(run.frame > from + 30, `the run plays on (frames ${from} to ${run.frame})`);
  assert.equal(await page.evaluate(() => window.runPage === true && vkUpdate.state.stale), true, 'the same page, B waiting');
  assert.equal(await mark(page), 'A');

  // Its end and the tap: the menu, and B loads, with the record.
  await page.evaluate(() => vkWeb.set('BasicModule.isprCar 0'));
  await until(page, 'the end screen', (d) => d.labels.EndGame?.shown);
  await page.evaluate(() => vkWeb.set('BasicModule.proDistance 3000'));
  await until(page, 'a new record on the end screen', (d) => /NEW RECORD|FOR A START/.test(d.labels.EndGame.text));
  await page.touchscreen.tap(...END_TAP);
  await page.waitForFunction(() => window.vkBuildMark === 'B', null, { timeout: 15000 });
  await firstFrame(page);
  const menu = await until(page, "B's menu", (d) => d.shared['BasicModule.faza_Game'] === 1);
  assert.equal(menu.labels.TextRekord.text, 'BEST RESULT 200 METERS');
  assert.deepEqual(errors, []);
});
