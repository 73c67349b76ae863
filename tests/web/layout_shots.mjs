// Screenshots of the page as a phone shows it: inside a notch's and a home
// bar's safe area, turned on its side (with and without side insets), and
// the pause button in a run, on both phones in both languages:
//
//   node tests/web/layout_shots.mjs [OUTDIR]      (default build/web/layout-shots)
//
// Each is the whole page (the menu's blue where the insets and the bars
// are), named PHONE-LANGUAGE-SCREEN.png.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { repo, launch, serve, phoneContext, firstFrame, PHONES } from './browser.mjs';

const LANGUAGES = { English: 'en-GB', Russian: 'ru-RU' };
const NOTCH = { top: 47, bottom: 34, left: 0, right: 0 };
const SIDE = { top: 0, bottom: 21, left: 47, right: 47 };

async function until(page, check) {
  for (const end = Date.now() + 20000; Date.now() < end;) {
    if (await page.evaluate(check)) return;
    await page.waitForTimeout(50);
  }
  throw new Error(`not within 20 s: ${check}`);
}

async function tapCanvas(page, fx, fy) {
  const r = await page.evaluate(() => document.querySelector('canvas').getBoundingClientRect().toJSON());
  await page.touchscreen.tap(r.left + fx * r.width, r.top + fy * r.height);
}

const laidOut = (page) => page.waitForFunction(() => vkWeb.state.frames > 0 && vkWeb.state.shown === vkWeb.state.layouts &&
  vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 20000 });

async function shootPhone(browser, server, out, phoneName, phone, lang) {
  const context = await phoneContext(browser, phone, { locale: LANGUAGES[lang] });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const insets = (i) => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: i });
  const shot = async (name) => {
    await laidOut(page);
    await page.waitForTimeout(150);  // the pause button follows a frame
    await page.screenshot({ path: path.join(out, `${phoneName}-${lang}-${name}.png`) });
  };
  await insets(NOTCH);
  await page.goto(`${server.url}?no-worker&seed=7`);
  await firstFrame(page);
  await shot('notch-menu');
  await tapCanvas(page, 0.5, 0.89);
  await until(page, () => vkWeb.dump().labels.OtschetStart?.shown);
  await shot('notch-countdown');
  await until(page, () => vkWeb.dump().shared['BasicModule.speedCar'] > 30);
  await shot('notch-run');
  const b = await page.evaluate(() => document.getElementById('pause').getBoundingClientRect().toJSON());
  await page.touchscreen.tap(b.left + b.width / 2, b.top + b.height / 2);
  await until(page, () => vkWeb.dump().labels.StopGame?.shown);
  await shot('notch-stop');
  await tapCanvas(page, 0.65, 1 - 0.485);
  await page.evaluate(() => vkWeb.set('BasicModule.isprCar 0'));
  await until(page, () => vkWeb.dump().labels.EndGame?.shown);
  await shot('notch-end');
  await tapCanvas(page, 0.5, 0.5);
  await until(page, () => vkWeb.dump().shared['BasicModule.faza_Game'] === 1);

  await insets({ top: 0, bottom: 0, left: 0, right: 0 });
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await shot('side-menu');
  await tapCanvas(page, 0.5, 0.89);
  await until(page, () => vkWeb.dump().shared['BasicModule.speedCar'] > 30);
  await shot('side-run');
  await insets(SIDE);
  await shot('side-insets-run');
  await context.close();
}

async function main() {
  const out = path.resolve(process.argv[2] || path.join(repo, 'build/web/layout-shots'));
  mkdirSync(out, { recursive: true });
  const server = await serve();
  const browser = await launch();
  for (const [phoneName, phone] of Object.entries(PHONES))
    for (const lang of Object.keys(LANGUAGES)) await shootPhone(browser, server, out, phoneName, phone, lang);
  await browser.close();
  server.stop();
  console.log(`pictures in ${out}`);
}

await main();
