// The browser build played as a phone (412 x 915 CSS pixels at a pixel ratio
// of 2.625, mobile, touch) with real touch events in Debian's Chromium: a
// turn, a hidden page, leaving from the exit dialog, the language, the
// network and the privacy address. A whole run and a throwing localStorage
// are played in every engine (engines_play.test.mjs).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser, gameScreen, PHONES, dump, until } from './browser.mjs';
import { PLACES, onPhone } from './phone_fixtures.mjs';

const PHONE = PHONES.tall;
const at = (fx, fy) => onPhone(PHONE, [fx, fy]);
const START = onPhone(PHONE, PLACES.start);
const STOP_NO = onPhone(PHONE, PLACES.stopNo);
const YELLOW = onPhone(PHONE, PLACES.yellow);

const shared = sharedBrowser(before, after);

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
