// Sessions played as a phone in Chromium with touch input are recorded by
// the page as the desktop records its window's: the desktop's headless mode
// replays the page's recording to the page's state, the page keeps it in a
// storage of its own and plays it back for watching (?replay=last), and a
// storage that throws or is full costs the recording alone, never the
// settings.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, phoneContext, firstFrame, sharedBrowser, PHONES, dump, until } from './browser.mjs';
import { parseDump, compareDumps } from './dump_compare.mjs';

const desktopGame = process.env.VK_DESKTOP_GAME || path.join(repo, 'build/release/vurmakline');
const PHONE = PHONES.tall;
const at = (fx, fy) => [PHONE.width * fx, PHONE.height * (1 - fy)];
const START = at(0.5, 0.11);
const WHEEL = at(0.5, 0.08);
const MIDDLE = at(0.5, 0.5);
const shared = sharedBrowser(before, after);
const phase = (d) => d.shared['BasicModule.faza_Game'];
const condition = (d) => d.shared['BasicModule.isprCar'];

async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    down: (x, y) => send('touchStart', [{ x, y }]),
    move: (x, y) => send('touchMove', [{ x, y }]),
    up: () => send('touchEnd', []),
    tap: async (x, y) => { await send('touchStart', [{ x, y }]); await send('touchEnd', []); },
  };
}

// The page hidden, as a phone's home button hides it.
const hide = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});

// The page's dump and its recording of the same moment.
const dumpAndRecording = (page) => page.evaluate(async () => {
  const d = Module.UTF8ToString(Module._vk_dump());
  return [d, await vkWeb.lastRun()];
});

function desktopReplay(text) {
  assert.ok(existsSync(desktopGame), `no desktop game at ${desktopGame}: build the release preset`);
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vk-replay-'));
  try {
    writeFileSync(path.join(dir, 'session.script'), text);
    return execFileSync(desktopGame, ['--headless', '--script', path.join(dir, 'session.script')],
      { encoding: 'utf8', maxBuffer: 256 << 20 }).trim().split('\n');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test('a run played as a phone replays on the desktop to the page\'s state, and the page plays it back', async (t) => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  const f = await finger(page);

  // START, the wheel turned both ways, the stop dialog and on, then held
  // against the roadside to a wreck, the end screen and its tap.
  await f.tap(...START);
  await until(page, 'the run', (d) => phase(d) === 2 && !d.labels.TextStart?.shown);
  await page.waitForTimeout(3500);
  await f.down(...WHEEL);
  for (const dx of [20, 40, 60, 30, 0, -30, -60, -20]) {
    await f.move(WHEEL[0] + dx, WHEEL[1]);
    await page.waitForTimeout(120);
  }
  await f.up();
  await page.keyboard.press('Escape');
  await until(page, 'the stop dialog', (d) => d.shared['BasicModule.opros_Stop'] === true);
  await page.keyboard.press('Enter');  // NO: the run goes on
  await until(page, 'the run going on', (d) => d.shared['BasicModule.opros_Stop'] === false);
  await f.down(...WHEEL);
  for (let i = 1; i <= 10; ++i) {
    await f.move(WHEEL[0] - (PHONE.width * 0.4 * i) / 10, WHEEL[1]);
    await page.waitForTimeout(20);
  }
  const wrecked = await until(page, 'a wreck', (d) => condition(d) <= 0, 150000);
  const end = await until(page, 'the end-of-run screen', (d) => d.labels.EndGame?.shown, 30000);
  await f.up();
  await page.waitForTimeout(300);
  await f.tap(...MIDDLE);
  await until(page, 'the menu again', (d) => phase(d) === 1);
  await page.waitForTimeout(300);

  const [browserDump, text] = await dumpAndRecording(page);
  assert.match(text, /^vurmakline recording 1 build \S+\n/);
  const desktop = desktopReplay(text);
  assert.equal(desktop.length, 1, 'the replay prints the state after its last frame');
  const d = parseDump(desktop[0]), b = parseDump(browserDump);
  delete d.events;
  delete b.events;
  assert.deepEqual(compareDumps(d, b).slice(0, 20), []);
  // The run's distance is the record the replay stores.
  const distance = end.shared['BasicModule.proDistance'];
  assert.ok(distance > 0 && wrecked.frame > 0);
  const final = JSON.parse(desktop[0]);
  assert.ok(Object.values(final.store).includes(distance), `record ${distance} in ${JSON.stringify(final.store)}`);

  await t.test('the page keeps it apart from the settings, and plays it back for watching', async () => {
    await hide(page);
    const kept = await page.evaluate(() => vkSessions.read('last'));
    assert.equal(kept, (await dumpAndRecording(page))[1]);
    const records = await page.evaluate(async () => Promise.all([1, 2, 3, 4].map((c) => vkSessions.read(`record-car-${c}`))));
    assert.equal(records.filter((r) => r === kept).length, 1, 'the session is its car type\'s record session');
    assert.doesNotMatch(await page.evaluate(() => Object.keys(localStorage).join(' ')), /recording|session/);

    const watch = await context.newPage();
    watch.on('pageerror', (e) => errors.push(e.message));
    await watch.goto(`${shared.server.url}?no-worker&replay=last`);
    await firstFrame(watch);
    const seen = await until(watch, 'the watched run', (w) => phase(w) === 2, 30000);
    assert.ok(seen.frame > 0);
    // Back ends watching: the game itself, with the player's settings.
    await watch.keyboard.press('Escape');
    await watch.waitForURL((u) => !u.search.includes('replay'), { timeout: 10000 });
    await watch.close();
  });
  assert.deepEqual(errors, []);
  await context.close();
});

// A session played in the desktop's window under Xvfb with xdotool (480 x
// 800, its real frame times: START, the wheel, the keys, the stop dialog
// answered NO and then YES, the quit dialog answered NO, the menu until
// --frames 780), as the window kept it.
const windowSession = path.join(repo, 'tests/web/window_session.script');

test('a session recorded by the desktop\'s window plays in the page\'s scripted mode to the desktop\'s state', async () => {
  const text = readFileSync(windowSession, 'utf8');
  const desktop = desktopReplay(text);
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  const browser = (await page.evaluate((t) => vkWeb.runScript(t), text)).trim().split('\n');
  assert.ok(!browser[0].startsWith('error:'), browser[0]);
  assert.equal(browser.length, 1);
  assert.deepEqual(compareDumps(parseDump(desktop[0]), parseDump(browser[0])).slice(0, 20), []);
  const final = JSON.parse(desktop[0]);
  assert.ok(final.frame === 779 && final.shared['BasicModule.faza_Game'] === 1, `frame ${final.frame}`);
  await context.close();
});

test('a storage for recordings that throws or is full costs the recording, never the settings', async () => {
  const cases = [
    { what: 'IndexedDB throwing', script: () => { indexedDB.open = () => { throw new DOMException('denied', 'SecurityError'); }; } },
    {
      what: 'IndexedDB full',
      script: () => {
        IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };
      },
    },
  ];
  for (const c of cases) {
    const context = await phoneContext(shared.browser);
    await context.addInitScript(c.script);
    const page = await context.newPage();
    const errors = [], warnings = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    await page.goto(`${shared.server.url}?no-worker`);
    await firstFrame(page);
    await (await finger(page)).tap(...START);
    await until(page, 'the run', (d) => phase(d) === 2);
    await hide(page);
    await page.waitForTimeout(300);
    const settings = await page.evaluate(() => localStorage.getItem('vurmakline.settings'));
    assert.match(settings || '', /tipCar=\d+/, `${c.what}: the settings are stored`);
    assert.ok(warnings.some((w) => w.includes('the session is not kept')), `${c.what}: ${warnings.join(' | ')}`);
    assert.deepEqual(errors, [], c.what);
    assert.equal(await page.evaluate(() => vkSessions.read('last')), null, c.what);
    await context.close();
  }
});
