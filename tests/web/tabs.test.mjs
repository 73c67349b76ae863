// Two tabs of the game on one origin share its localStorage: a save of one
// keeps what the other stored, and the other's menu takes it in on the
// browser's storage event.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser, PHONES, dump, until } from './browser.mjs';

const PHONE = PHONES.tall;
const at = (fx, fy) => [PHONE.width * fx, PHONE.height * (1 - fy)];
const START = at(0.5, 0.11);
const YELLOW = at(0.395, 0.51);
const END_TAP = at(0.5, 0.7);
const ITEM = 'vurmakline.settings';

const shared = sharedBrowser(before, after);

const stored = (page) => page.evaluate((item) => localStorage.getItem(item), ITEM);
const storedValue = async (page, key) => Number(new RegExp(`^${key}=(-?\\d+)$`, 'm').exec(await stored(page))?.[1]);

// Two tabs of one origin, each at its first menu frame.
async function twoTabs() {
  const context = await phoneContext(shared.browser);
  const open = async () => {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(`${shared.server.url}?no-worker`);
    await firstFrame(page);
    return { page, errors };
  };
  const a = await open();
  const b = await open();
  return { context, a, b };
}

test('a record set in one tab survives a colour picked in the other, whose menu shows it', async () => {
  const { context, a, b } = await twoTabs();
  assert.equal((await dump(b.page)).labels.TextRekord.text, 'NO RECORD YET');

  // Tab A: a run to its end, 200 metres, and the tap.
  await a.page.touchscreen.tap(...START);
  await until(a.page, 'the run', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);
  await a.page.evaluate(() => vkWeb.set('BasicModule.isprCar 0'));
  await until(a.page, 'the end screen', (d) => d.labels.EndGame?.shown);
  await a.page.evaluate(() => vkWeb.set('BasicModule.proDistance 3000'));
  await until(a.page, 'a new record on the end screen', (d) => /NEW RECORD|FOR A START/.test(d.labels.EndGame.text));
  await a.page.touchscreen.tap(...END_TAP);
  await until(a.page, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1);
  assert.equal(await storedValue(a.page, 'recordDistance1'), 3000);

  // Tab B, which read the store before the record: its menu takes it in.
  const menu = await until(b.page, "tab A's record in tab B's menu", (d) => d.labels.TextRekord.text !== 'NO RECORD YET');
  assert.equal(menu.labels.TextRekord.text, 'BEST RESULT 200 METERS');
  assert.equal(menu.shared['BasicModule.recordDistance1'], 3000);

  // A colour picked in tab B is saved with the record, not over it.
  await b.page.touchscreen.tap(...YELLOW);
  await until(b.page, 'yellow chosen', (d) => d.store.cvetCar === 2);
  assert.equal(await storedValue(b.page, 'cvetCar'), 2);
  assert.equal(await storedValue(b.page, 'recordDistance1'), 3000);
  // And tab A's menu takes tab B's colour in.
  await until(a.page, "tab B's colour in tab A", (d) => d.shared['BasicModule.cvetCar'] === 2);
  assert.deepEqual([...a.errors, ...b.errors], []);
  await context.close();
});

test('two tabs saving records in every frame keep every record either reached', async () => {
  const { context, a, b } = await twoTabs();
  const frames = 240;
  // Each tab raises its own record three times as fast as the other's, and
  // saves in every frame.
  const raise = (page, mine, yours) => page.evaluate(([n, mine, yours]) => new Promise((done) => {
    let f = 0;
    const step = () => {
      if (f === n) return done();
      ++f;
      vkWeb.set(`BasicModule.recordDistance${mine} ${3 * f}\nBasicModule.recordDistance${yours} ${f}\nBasicModule.saveDan true`);
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), [frames, mine, yours]);
  await Promise.all([raise(a.page, 1, 2), raise(b.page, 2, 1)]);
  const want = 3 * frames;
  const settled = async (page) => {
    const end = Date.now() + 10000;
    while (Date.now() < end) {
      if ((await storedValue(page, 'recordDistance1')) === want && (await storedValue(page, 'recordDistance2')) === want) return;
      await page.waitForTimeout(100);
    }
  };
  await settled(a.page);
  assert.equal(await storedValue(a.page, 'recordDistance1'), want, await stored(a.page));
  assert.equal(await storedValue(a.page, 'recordDistance2'), want, await stored(a.page));
  assert.equal(await stored(b.page), await stored(a.page), 'one store for the origin');
  // Both menus show the record of the car in use (type 1).
  for (const tab of [a, b]) await until(tab.page, 'the record in the menu', (d) => d.labels.TextRekord.text === `BEST RESULT ${want / 15} METERS`);
  assert.deepEqual([...a.errors, ...b.errors], []);
  await context.close();
});
