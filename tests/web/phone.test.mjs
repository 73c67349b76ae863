// The browser build played as a phone (412 x 915 CSS pixels at a pixel ratio
// of 2.625, mobile, touch) with real touch events in Debian's Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, phoneContext, firstFrame, sharedBrowser, gameScreen, PHONES, dump, until } from './browser.mjs';
import { PLACES, onPhone, STORED_SETTINGS, STORAGE_REFUSALS, refuseStorage, recordShown } from './phone_fixtures.mjs';

const PHONE = PHONES.tall;
const at = (fx, fy) => onPhone(PHONE, [fx, fy]);
const START = onPhone(PHONE, PLACES.start);
const WHEEL = onPhone(PHONE, PLACES.wheel);
const STOP_NO = onPhone(PHONE, PLACES.stopNo);
const YELLOW = onPhone(PHONE, PLACES.yellow);

const shared = sharedBrowser(before, after);

const field = async (page, name) => (await dump(page)).shared[name];

// A finger on the screen through the browser's touch input.
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    down: (x, y) => send('touchStart', [{ x, y }]),
    move: (x, y) => send('touchMove', [{ x, y }]),
    up: () => send('touchEnd', []),
  };
}

async function drag(page, f, from, dx) {
  await f.down(...from);
  for (let i = 1; i <= 10; ++i) {
    await f.move(from[0] + (dx * i) / 10, from[1]);
    await page.waitForTimeout(20);
  }
}

test('a phone plays a whole run: menu, countdown, steering, the stop dialog, a wreck, the record, offline', async (t) => {
  // Its own server, which the last step takes down.
  const server = await serve();
  t.after(() => server.stop());
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(server.url);

  await t.test('the first menu frame appears, drawn at the device pixel ratio', async () => {
    await firstFrame(page);
    const size = await page.evaluate(() => [screen.width, document.querySelector('canvas').width, document.querySelector('canvas').height]);
    assert.deepEqual(size.slice(1), [Math.round(PHONE.width * PHONE.ratio), Math.round(PHONE.height * PHONE.ratio)]);
    const d = await dump(page);
    assert.equal(d.shared['BasicModule.faza_Game'], 1);
    assert.equal(d.labels.TextStart.shown, true);
    assert.equal(d.labels.TextStart.text, 'START');
  });

  await t.test('a tap on START starts the countdown', async () => {
    await page.touchscreen.tap(...START);
    const d = await until(page, 'the countdown', (d) => d.labels.OtschetStart?.shown);
    assert.equal(d.shared['BasicModule.faza_Game'], 2);
    await until(page, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);
  });

  const f = await finger(page);
  await t.test('a touch drag on the wheel moves the car', async () => {
    assert.equal(await field(page, 'BasicModule.carX'), 0);
    await drag(page, f, WHEEL, -PHONE.width * 0.3);
    await until(page, 'the car to the left', (d) => d.shared['BasicModule.carX'] < -50, 5000);
    await f.up();
  });

  // The phone's Back is the browser's history; a keyboard's Escape too.
  const backs = [
    { name: 'Back', press: () => page.goBack({ waitUntil: 'commit' }) },
    { name: 'Escape', press: () => page.keyboard.press('Escape') },
  ];
  for (const back of backs)
    await t.test(`${back.name} opens the stop dialog and "no" resumes the run`, async () => {
      await back.press();
      const stopped = await until(page, 'the stop dialog', (d) => d.shared['BasicModule.opros_Stop'] && d.labels.StopGame?.shown);
      assert.match(stopped.labels.StopGame.text, /EXIT IN MENU/);
      await page.waitForTimeout(400);
      const still = await dump(page);
      assert.equal(still.shared['BasicModule.proDistance'], stopped.shared['BasicModule.proDistance'], 'the run stands still');
      await page.touchscreen.tap(...STOP_NO);
      const resumed = await until(page, 'the run resumed', (d) => !d.shared['BasicModule.opros_Stop']);
      await until(page, 'the distance growing', (d) => d.shared['BasicModule.proDistance'] > resumed.shared['BasicModule.proDistance']);
      assert.equal(page.url().replace(/#.*/, ''), server.url, 'the page stays');
    });

  let record;
  await t.test('a wreck shows the end-of-run screen', async () => {
    // Held against the roadside, the car wears down to a wreck.
    await drag(page, f, WHEEL, -PHONE.width * 0.4);
    const end = await until(page, 'the end-of-run screen', (d) => d.labels.EndGame?.shown, 150000);
    await f.up();
    assert.equal(end.shared['BasicModule.isprCar'], 0);
    record = end.shared['BasicModule.proDistance'];
    assert.ok(record > 0);
  });

  await t.test('a tap returns to the menu with the record shown', async () => {
    await page.touchscreen.tap(...onPhone(PHONE, PLACES.endTap));
    const menu = await until(page, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1 && d.labels.TextRekord?.shown);
    assert.match(menu.labels.TextRekord.text, /^BEST RESULT \d+ METERS$/);
    assert.ok(Object.values(menu.store).includes(record), `record ${record} in ${JSON.stringify(menu.store)}`);
    assert.match(await page.evaluate(() => localStorage.getItem('vurmakline.settings')), new RegExp(`=${record}\\b`));
  });

  await t.test('a reload keeps the record', async () => {
    const before = (await dump(page)).labels.TextRekord.text;
    await page.reload();
    await firstFrame(page);
    assert.equal((await dump(page)).labels.TextRekord.text, before);
  });

  await t.test('with the network cut, the service worker starts the game on a reload', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const cached = await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith(`vurmakline ${location.origin}/ `)).length);
    assert.equal(cached, 1, 'one build kept');
    server.stop();
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    assert.equal(await field(page, 'BasicModule.faza_Game'), 1);
    // The clips, files of their own behind the first frame, come from the worker too.
    await page.waitForFunction(() => vkSound.context && vkSound.buffers.filter(Boolean).length === vkSound.paths.length,
      null, { timeout: 10000 });
  });

  assert.deepEqual(errors, []);
  await context.close();
});

test('a turn lays the game out again, on the menu and in a run, which goes on as it was', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  // On its side the game keeps its portrait shape (layout.test.mjs).
  const pixels = (w, h) => gameScreen(w, h, PHONE.ratio);
  const laidOut = async (size) => {
    await page.waitForFunction(([w, h]) => {
      const c = document.querySelector('canvas');
      return c.width === w && c.height === h && vkWeb.state.shown === vkWeb.state.layouts;
    }, size, { timeout: 20000 });
  };
  const turn = async (w, h) => {
    await page.setViewportSize({ width: w, height: h });
    await laidOut(pixels(w, h));
  };

  await turn(PHONE.height, PHONE.width);
  assert.equal((await dump(page)).shared['BasicModule.faza_Game'], 1);
  await turn(PHONE.width, PHONE.height);

  await page.touchscreen.tap(...START);
  await until(page, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);
  const before = await dump(page);
  await turn(PHONE.height, PHONE.width);
  const after = await until(page, 'the run going on', (d) => d.shared['BasicModule.proDistance'] > before.shared['BasicModule.proDistance']);
  assert.equal(after.shared['BasicModule.faza_Game'], 2, 'the same run');
  assert.equal(after.shared['BasicModule.recordDistance1'], before.shared['BasicModule.recordDistance1']);
  await turn(PHONE.width, PHONE.height);
  assert.equal((await dump(page)).shared['BasicModule.faza_Game'], 2);
  await context.close();
});

test('a hidden page stands still, as the desktop does on focus loss, and comes back paused', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  await page.touchscreen.tap(...START);
  await until(page, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);
  // What the browser does when the phone leaves the page for another app.
  const show = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await show(true);
  const away = await dump(page);
  await page.waitForTimeout(1000);
  const later = await dump(page);
  assert.equal(later.frame, away.frame, 'no frames while hidden');
  assert.equal(later.shared['BasicModule.proDistance'], away.shared['BasicModule.proDistance']);
  // Back, the run waits in its stop dialog, as the desktop's does.
  await show(false);
  await until(page, 'the stop dialog', (d) => d.shared['BasicModule.opros_Stop'] && d.labels.StopGame?.shown);
  await page.touchscreen.tap(...STOP_NO);
  await until(page, 'the run going on', (d) => d.shared['BasicModule.proDistance'] > away.shared['BasicModule.proDistance']);
  await context.close();
});

test('leaving the game from the menu\'s exit dialog leaves its page, the settings kept', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  const before = `${shared.server.url}manifest.webmanifest`;
  await page.goto(before);
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  await page.touchscreen.tap(...YELLOW);
  await until(page, 'yellow chosen', (d) => d.shared['BasicModule.cvetCar'] === 2);
  await page.goBack({ waitUntil: 'commit' });
  await until(page, 'the exit dialog', (d) => d.shared['BasicModule.flagExitGame']);
  await page.touchscreen.tap(...at(0.35, 0.49));
  await page.waitForURL(before, { timeout: 10000 });
  assert.match(await page.evaluate(() => localStorage.getItem('vurmakline.settings')), /cvetCar=2/);
  await context.close();
});

test('the language and the network are the browser\'s, and the privacy address opens in a new tab', async (t) => {
  const languages = [
    { locale: 'ru-RU', language: 'Russian', start: 'СТАРТ' },
    { locale: 'en-GB', language: 'English', start: 'START' },
  ];
  for (const l of languages)
    await t.test(`a phone set to ${l.locale}`, async () => {
      const context = await phoneContext(shared.browser, PHONE, { locale: l.locale });
      const page = await context.newPage();
      await page.goto(`${shared.server.url}?no-worker`);
      await firstFrame(page);
      const d = await dump(page);
      assert.equal(d.shared['BasicModule.Lanquage'], l.language);
      assert.equal(d.labels.TextStart.text, l.start);
      await context.close();
    });

  await t.test('the network as navigator.onLine has it', async () => {
    const context = await phoneContext(shared.browser);
    const page = await context.newPage();
    await page.goto(`${shared.server.url}?no-worker`);
    await firstFrame(page);
    // The game asks every five seconds.
    await until(page, 'online', (d) => d.shared['BasicModule.Internet'] === true, 8000);
    await context.setOffline(true);
    await until(page, 'offline', (d) => d.shared['BasicModule.Internet'] === false, 8000);
    await context.setOffline(false);
    await until(page, 'online again', (d) => d.shared['BasicModule.Internet'] === true, 8000);
    await context.close();
  });

  await t.test('PRIVACY POLICY opens its address in a new tab, the game staying', async () => {
    const context = await phoneContext(shared.browser);
    const page = await context.newPage();
    await page.goto(`${shared.server.url}?no-worker`);
    await firstFrame(page);
    // The policy's host is answered here: this machine has no way out.
    await context.route('https://brimwoldep.example/**', (route) => route.fulfill({ body: 'the policy' }));
    const opened = context.waitForEvent('page', { timeout: 10000 });
    await page.touchscreen.tap(...at(0.5, 0.025));
    const tab = await opened;
    await tab.waitForLoadState();
    assert.match(tab.url(), /^https:\/\/brimwoldep\.example\//);
    assert.equal(page.url(), `${shared.server.url}?no-worker`);
    assert.equal((await dump(page)).shared['BasicModule.faza_Game'], 1);
    await context.close();
  });
});

// A localStorage that throws (private mode, a full quota) leaves the game
// playing, with one message, and what was stored before as it was.
test('a throwing localStorage still plays, says so once, and loses nothing stored', async (t) => {
  const local = await serve();
  try {
    for (const c of STORAGE_REFUSALS)
      await t.test(c.name, async () => {
        const context = await phoneContext(shared.browser);
        const stored = STORED_SETTINGS;
        await context.addInitScript(refuseStorage, [c.throws, stored]);
        const page = await context.newPage();
        const warnings = [];
        page.on('console', (m) => { if (/settings cannot be kept/.test(m.text())) warnings.push(m.text()); });
        await page.goto(`${local.url}?no-worker`);
        await firstFrame(page);
        const readable = !c.throws.includes('getItem');
        assert.equal((await dump(page)).labels.TextRekord.text, recordShown(readable));
        // A setting changed on the menu is written, and refused.
        await page.touchscreen.tap(...YELLOW);
        await until(page, 'yellow chosen', (d) => d.shared['BasicModule.cvetCar'] === 2);
        await page.touchscreen.tap(...START);
        await until(page, 'the run', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);
        assert.equal(warnings.length, 1, warnings.join('\n'));
        assert.equal(await page.evaluate(() => window.storedSettings()), stored, 'what was stored is kept');
        await context.close();
      });
  } finally {
    local.stop();
  }
});
