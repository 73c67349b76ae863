// A phone's run of the game (412 x 915 CSS pixels at 2.625, touch) in each
// browser engine (engines.mjs): the first menu frame, START and the
// countdown, steering by the wheel and by the arrows, Back and Escape
// opening the stop dialog and "no" resuming, a wreck, the end screen, the
// tap back to the menu with the record, a reload that keeps it and an
// offline reload from the service worker; a throwing localStorage; and the
// sound standing still until the first input starts it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, PHONES } from './browser.mjs';
import { enginesToRun, openEngine, FEATURES, LACKS } from './engines.mjs';
import { PLACES, onPhone, STORED_SETTINGS, STORAGE_REFUSALS, refuseStorage, recordShown, watchSoundsStarted } from './phone_fixtures.mjs';

const PHONE = PHONES.tall;
const place = (name) => onPhone(PHONE, PLACES[name]);

const dump = (s) => s.evaluate(() => vkWeb.dump());
const firstFrame = (s) => s.waitFor(() => window.vkWeb && vkWeb.state.first, null, { timeout: 30000 });
const clipsIn = (s) => s.waitFor(() => vkSound.context && vkSound.buffers.filter(Boolean).length === vkSound.paths.length,
  null, { timeout: 15000 });

// Reads the live game's dump until `check` holds of it (checked here, so a
// check may name what it closes over); fails naming `what`.
async function until(s, what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(s);
    if (check(d)) return d;
    if (Date.now() > end) throw new Error(`${s.engine}: ${what}: not within ${timeout / 1000} s (frame ${d.frame})`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function tap(s, at) {
  await s.pointer('down', ...at);
  await s.pointer('up', ...at);
}

// A finger put down at `from` and drawn `dx` CSS pixels aside, left down.
async function drag(s, from, dx) {
  await s.pointer('down', ...from);
  for (let i = 1; i <= 10; ++i) {
    await s.pointer('move', from[0] + (dx * i) / 10, from[1]);
    await new Promise((r) => setTimeout(r, 20));
  }
}

const troubles = (s) => s.messages.filter((m) => /^(error|pageerror): /.test(m));

for (const engine of enginesToRun()) {
  test(`${engine}: a phone plays a whole run, keeps its record across a reload and starts offline`, async (t) => {
    // Its own server, which the last step takes down.
    const server = await serve();
    t.after(() => server.stop());
    const s = await openEngine(engine, { phone: PHONE });
    t.after(() => s.close());
    await s.goto(server.url);
    const field = async (name) => (await dump(s)).shared[name];

    await t.test('the first menu frame, drawn at the device pixel ratio', async () => {
      await firstFrame(s);
      const canvas = await s.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height]);
      assert.deepEqual(canvas, [Math.round(PHONE.width * s.ratio), Math.round(PHONE.height * s.ratio)]);
      const d = await dump(s);
      assert.equal(d.shared['BasicModule.faza_Game'], 1);
      assert.equal(d.labels.TextStart.shown, true);
      assert.equal(d.labels.TextStart.text, 'START');
    });

    await t.test('a tap on START starts the countdown, then the car', async () => {
      await tap(s, place('start'));
      const d = await until(s, 'the countdown', (d) => d.labels.OtschetStart?.shown);
      assert.equal(d.shared['BasicModule.faza_Game'], 2);
      await until(s, 'the car under way', (d) => d.shared['BasicModule.speedCar'] > 0, 10000);
    });

    // The run so far asked for full screen and the wake lock, and the wreck
    // below buzzes: all without a message where the engine lacks them.
    await t.test(`the engine lacks ${LACKS[engine].join(', ') || 'nothing the page uses'}`, async () => {
      const has = {};
      for (const [name, probe] of Object.entries(FEATURES)) has[name] = await s.evaluate(probe);
      const lacks = Object.keys(has).filter((name) => !has[name]);
      assert.deepEqual(lacks, LACKS[engine], JSON.stringify(has));
    });

    await t.test('the wheel and then the right arrow steer the car', async () => {
      assert.equal(await field('BasicModule.carX'), 0);
      await drag(s, place('wheel'), -PHONE.width * 0.3);
      const left = await until(s, 'the car to the left', (d) => d.shared['BasicModule.carX'] < -50, 5000);
      await s.pointer('up');
      await s.key('down', 'ArrowRight');
      const x = left.shared['BasicModule.carX'];
      await until(s, 'the car back to the right', (d) => d.shared['BasicModule.carX'] > x + 40, 5000);
      await s.key('up', 'ArrowRight');
    });

    // The phone's Back is the browser's history; a keyboard's Escape too,
    // out of full screen (START asked for it): in full screen Firefox, as a
    // desktop browser does, takes Escape to leave it, and the page never sees it.
    const backs = [
      { name: 'Back', press: () => s.back() },
      { name: 'Escape', press: async () => {
        await s.evaluate(() => document.fullscreenElement && document.exitFullscreen());
        await s.key('down', 'Escape');
        await s.key('up', 'Escape');
      } },
    ];
    for (const back of backs)
      await t.test(`${back.name} opens the stop dialog, the run stands still, and "no" resumes it on the same page`, async () => {
        const address = await s.evaluate(() => location.href.replace(/#.*/, ''));
        await back.press();
        const stopped = await until(s, 'the stop dialog', (d) => d.shared['BasicModule.opros_Stop'] && d.labels.StopGame?.shown);
        assert.match(stopped.labels.StopGame.text, /EXIT IN MENU/);
        await new Promise((r) => setTimeout(r, 400));
        assert.equal(await field('BasicModule.proDistance'), stopped.shared['BasicModule.proDistance'], 'the run stands still');
        await tap(s, place('stopNo'));
        const resumed = await until(s, 'the run resumed', (d) => !d.shared['BasicModule.opros_Stop']);
        await until(s, 'the distance growing', (d) => d.shared['BasicModule.proDistance'] > resumed.shared['BasicModule.proDistance']);
        assert.equal(await s.evaluate(() => location.href.replace(/#.*/, '')), address, 'the page stays');
      });

    let record;
    await t.test('held against the roadside, the car wears down to a wreck and the end of the run', async () => {
      await drag(s, place('wheel'), -PHONE.width * 0.4);
      const end = await until(s, 'the end-of-run screen', (d) => d.labels.EndGame?.shown, 150000);
      await s.pointer('up');
      assert.equal(end.shared['BasicModule.isprCar'], 0);
      record = end.shared['BasicModule.proDistance'];
      assert.ok(record > 0);
    });

    await t.test('a tap returns to the menu with the record shown and stored', async () => {
      await tap(s, place('endTap'));
      const menu = await until(s, 'the menu', (d) => d.shared['BasicModule.faza_Game'] === 1 && d.labels.TextRekord?.shown);
      assert.match(menu.labels.TextRekord.text, /^BEST RESULT \d+ METERS$/);
      assert.ok(Object.values(menu.store).includes(record), `record ${record} in ${JSON.stringify(menu.store)}`);
      assert.match(await s.evaluate(() => localStorage.getItem('vurmakline.settings')), new RegExp(`=${record}\\b`));
    });

    await t.test('a reload keeps the record', async () => {
      const shown = (await dump(s)).labels.TextRekord.text;
      await s.reload();
      await firstFrame(s);
      assert.equal((await dump(s)).labels.TextRekord.text, shown);
    });

    await t.test('with the server gone and the network cut, the service worker starts the game on a reload', async () => {
      await s.waitFor(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
      const kept = await s.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith(`vurmakline ${location.origin}/ `)).length);
      assert.equal(kept, 1, 'one build kept');
      // The page's look for a newer build (its fetch of sw.js, once the
      // clips are in) is over first: the server going while it is asked
      // would be an error of the page's.
      await s.waitFor(() => performance.getEntriesByType('resource')
        .some((e) => e.initiatorType === 'fetch' && new URL(e.name).pathname.endsWith('/sw.js')), null, { timeout: 20000 });
      server.stop();
      await s.setOffline(true);
      await s.reload();
      await firstFrame(s);
      assert.equal(await field('BasicModule.faza_Game'), 1);
      assert.equal(await s.evaluate(() => navigator.onLine), false, 'the page knows it is offline');
      // The clips, files of their own behind the first frame, come from the worker too.
      await clipsIn(s);
    });

    assert.deepEqual(troubles(s), []);
  });

  test(`${engine}: a throwing localStorage still plays, says so once, and loses nothing stored`, async (t) => {
    const server = await serve();
    t.after(() => server.stop());
    for (const c of STORAGE_REFUSALS)
      await t.test(c.name, async () => {
        const s = await openEngine(engine, { phone: PHONE, init: [refuseStorage, [c.throws, STORED_SETTINGS]] });
        try {
          await s.goto(`${server.url}?no-worker`);
          await firstFrame(s);
          assert.equal((await dump(s)).labels.TextRekord.text, recordShown(!c.throws.includes('getItem')));
          // A setting changed on the menu is written, and refused.
          await tap(s, place('yellow'));
          await until(s, 'yellow chosen', (d) => d.shared['BasicModule.cvetCar'] === 2);
          await tap(s, place('start'));
          await until(s, 'the run', (d) => d.shared['BasicModule.faza_Game'] === 2 && d.shared['BasicModule.speedCar'] > 0);
          const warnings = s.messages.filter((m) => /settings cannot be kept/.test(m));
          assert.equal(warnings.length, 1, warnings.join('\n'));
          assert.equal(await s.evaluate(() => window.storedSettings()), STORED_SETTINGS, 'what was stored is kept');
        } finally {
          await s.close();
        }
      });
  });

  // The session's evaluate grants no user activation, so only the tap can
  // let the sound start. (Whether START's own click is heard depends on how
  // soon the engine's sound runs: sound.test.mjs holds Chromium to it.)
  test(`${engine}: the sound stands still until the first tap, then plays, and no one-shot starts before it runs`, async () => {
    const server = await serve();
    const s = await openEngine(engine, { phone: PHONE, init: [watchSoundsStarted] });
    try {
      await s.goto(`${server.url}?no-worker`);
      await firstFrame(s);
      await clipsIn(s);
      assert.deepEqual(await s.evaluate(() => [navigator.userActivation?.hasBeenActive ?? false, vkSound.context.state]),
                       [false, 'suspended'], 'before the tap: no activation, the sound stands still');
      await tap(s, place('start'));
      await until(s, 'the run started by START', (d) => d.shared['BasicModule.faza_Game'] === 2);
      await s.waitFor(() => vkSound.context.state === 'running', null, { timeout: 10000 });
      await s.waitFor(() => soundsStarted.some((c) => !c.loop && c.state === 'running'), null, { timeout: 10000 });
      const early = await s.evaluate(() => soundsStarted.filter((c) => !c.loop && c.state !== 'running'));
      assert.deepEqual(early, [], 'one-shots started before the sound ran');
      assert.deepEqual(troubles(s), []);
    } finally {
      await s.close();
      server.stop();
    }
  });
}
