// The game's sound in the browser (web/vk_sound.js over Web Audio): the
// clips follow the first frame; nothing plays before the first touch; a
// voice plays its clip at the volume and pitch the game sets, and a voice
// started again replaces what it played.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { gamePage, sharedBrowser, phoneContext, firstFrame, PHONES } from './browser.mjs';
import { fingers, lookWithoutGesture } from './cdp.mjs';
import { watchSoundsStarted } from './phone_fixtures.mjs';

const shared = sharedBrowser(before, after);
const PHONE = PHONES.tall;

async function game() {
  const { context, page, errors } = await gamePage(shared.browser, `${shared.server.url}?no-worker`);
  // The clips are decoded behind the first frame.
  await page.waitForFunction(() => vkSound.context && vkSound.buffers.filter(Boolean).length === vkSound.paths.length,
    null, { timeout: 10000 });
  return { context, page, errors };
}

test('before the first touch only loops are started, to be heard once the touch lets sound play', async () => {
  const { context, page, errors } = await game();
  // Chromium here may let a page's sound play at once; a phone's does not
  // before a touch. The context is held still, as a phone's would be.
  const held = await page.evaluate(async () => {
    vkWeb.state.quit = true;
    await vkSound.context.suspend();
    const clip = vkSound.paths.findIndex((p) => p.endsWith('CarUdar.wav'));
    vkSound.start(9101, clip, 1, 1, false);
    vkSound.start(9102, clip, 0.5, 1.25, true);
    return { state: vkSound.context.state, oneShot: vkSound.voices.get(9101).node !== null,
             loop: vkSound.voices.get(9102).node !== null };
  });
  assert.deepEqual(held, { state: 'suspended', oneShot: false, loop: true });
  await page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.35);
  await page.waitForFunction(() => vkSound.context.state === 'running', null, { timeout: 10000 });
  const loop = await page.evaluate(() => {
    const v = vkSound.voices.get(9102);
    return { loop: v.node.loop, rate: v.node.playbackRate.value, gain: v.gain.gain.value };
  });
  assert.deepEqual(loop, { loop: true, rate: 1.25, gain: 0.5 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a voice started again and again replaces what it played, at the new volume and pitch, on one gain node', async () => {
  const { context, page, errors } = await game();
  await page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.35);
  await page.waitForFunction(() => vkSound.context.state === 'running', null, { timeout: 10000 });
  const out = await page.evaluate(async () => {
    vkWeb.state.quit = true;  // the game's own sounds stop changing
    const s = vkSound;
    const clip = s.paths.findIndex((p) => p.endsWith('CarUdar.wav'));
    const voices = [9001, 9002, 9003];
    const gainsBefore = s.gains.size;
    let ended = 0, started = 0;
    const cases = [];
    for (let round = 0; round < 200; ++round) {
      for (const [k, voice] of voices.entries()) {
        const volume = ((round * 3 + k) % 10) / 10, pitch = 0.5 + ((round + k) % 4) / 4;
        const old = s.voices.get(voice);
        s.start(voice, clip, volume, pitch, false);
        ++started;
        if (old && old.node) old.node.addEventListener('ended', () => ++ended);
        const v = s.voices.get(voice);
        if (round % 50 === 0) cases.push({ volume, pitch, gain: v.gain.gain.value, rate: v.node.playbackRate.value, loop: v.node.loop });
      }
    }
    const shared = voices.map((voice) => s.voices.get(voice).gain === s.gains.get(voice));
    s.volume(voices[0], 0.25);
    s.pitch(voices[0], 1.75);
    const changed = { gain: s.voices.get(voices[0]).gain.gain.value, rate: s.voices.get(voices[0]).node.playbackRate.value };
    for (const voice of voices) s.stop(voice);
    // Every source replaced or stopped ends.
    const deadline = performance.now() + 5000;
    while (ended < started - voices.length && performance.now() < deadline) await new Promise((r) => setTimeout(r, 50));
    return { cases, shared, changed, gainsAdded: s.gains.size - gainsBefore, ended, started, left: voices.filter((v) => s.voices.has(v)).length };
  });
  for (const c of out.cases) {
    assert.ok(Math.abs(c.gain - c.volume) < 1e-6, `volume ${c.volume}: gain ${c.gain}`);
    assert.ok(Math.abs(c.rate - c.pitch) < 1e-6, `pitch ${c.pitch}: rate ${c.rate}`);
    assert.equal(c.loop, false);
  }
  assert.deepEqual(out.shared, [true, true, true], 'each voice plays through its own kept gain node');
  assert.equal(out.gainsAdded, 3, 'one gain node a voice, however often it starts');
  assert.ok(Math.abs(out.changed.gain - 0.25) < 1e-6 && Math.abs(out.changed.rate - 1.75) < 1e-6, JSON.stringify(out.changed));
  assert.equal(out.ended, out.started - 3, 'every replaced source ended');
  assert.equal(out.left, 0, 'a stopped voice is let go');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the clips follow the first frame: it does not wait for them, a loop asked for early starts once its clip is in, and a missing clip is named while the game plays on', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const asked = [];
  let letThrough;
  const held = new Promise((resolve) => { letThrough = resolve; });
  await page.route('**/sound/*', async (route) => {
    const file = new URL(route.request().url()).pathname.split('/').pop();
    asked.push(file);
    await held;
    if (file === 'DingStar.wav') await route.fulfill({ status: 404, body: 'no such file' });
    else await route.continue();
  });
  await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  const clips = await page.evaluate(() => vkSound.paths.length);
  const deadline = Date.now() + 10000;
  while (asked.length < clips && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  assert.equal(asked.length, clips, `every clip asked for once the first frame is up: ${asked.join(' ')}`);
  const early = await page.evaluate(() => {
    const clip = vkSound.paths.findIndex((p) => p.endsWith('Car1Sound.ogg'));
    vkSound.start(9201, clip, 0.5, 1, true);
    return { decoded: vkSound.buffers.filter(Boolean).length, playing: vkSound.voices.get(9201).node !== null,
             frames: vkWeb.state.frames };
  });
  assert.deepEqual({ decoded: early.decoded, playing: early.playing }, { decoded: 0, playing: false });

  letThrough();
  await page.waitForFunction(() => vkSound.buffers.filter(Boolean).length === vkSound.paths.length - 1, null,
    { timeout: 10000 });
  await page.waitForFunction(() => vkSound.voices.get(9201).node !== null, null, { timeout: 5000 });
  await page.waitForFunction((n) => vkWeb.state.frames > n + 10, early.frames, { timeout: 5000 });
  // Beside the browser's own line about the failed answer, one message.
  const ours = errors.filter((e) => !e.startsWith('Failed to load resource'));
  assert.equal(ours.length, 1, errors.join('\n'));
  assert.match(ours[0], /^vurmakline: missing or broken asset: sound\/DingStar\.wav/);
  await context.close();
});

// The first touch, click or key of a visit, with no user gesture granted
// by the test driver (Playwright's evaluate grants one, which would let the
// sound start anyhow): the page is read through lookWithoutGesture, and the
// gestures are the browser's own input events. The sound starts at the
// gesture, and the click the game plays for it, asked for while the sound
// is on its way to running, is heard.
const FIRST_GESTURES = [
  { what: 'a tap (a touch\'s start lets no sound play, its end does)', act: (page, [x, y]) => fingers(page).then((f) => f.tap(x, y)) },
  { what: 'a mouse click', act: (page, [x, y]) => page.mouse.click(x, y) },
  { what: 'the Enter key (START from the keyboard)', act: (page) => page.keyboard.press('Enter') },
];

for (const [name, phone] of Object.entries(PHONES)) {
  for (const gesture of FIRST_GESTURES) {
    test(`${name} phone: the click of the first gesture is heard, ${gesture.what}`, async () => {
      const context = await phoneContext(shared.browser, phone);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      await page.addInitScript(watchSoundsStarted);
      await page.goto(`${shared.server.url}?no-worker`);
      const look = await lookWithoutGesture(page);
      const until = async (what, expression, timeout = 10000) => {
        for (const end = Date.now() + timeout; !(await look(expression));) {
          if (Date.now() > end) assert.fail(`${what}: not within ${timeout / 1000} s`);
          await new Promise((r) => setTimeout(r, 50));
        }
      };
      await until('the clips decoded behind the first frame',
        'window.vkWeb && vkWeb.state.first && vkSound.context !== null && vkSound.buffers.filter(Boolean).length === vkSound.paths.length');
      // The voices the game asks for, from here on.
      await look(`window.asked = [];
        const start = vkSound.start;
        vkSound.start = function (voice, clip, volume, pitch, loop) {
          asked.push(vkSound.paths[clip]);
          return start.call(this, voice, clip, volume, pitch, loop);
        };`);
      assert.deepEqual(await look('[navigator.userActivation.hasBeenActive, vkSound.context.state]'), [false, 'suspended'],
                       'before the gesture: no activation, the sound stands still');

      await gesture.act(page, [phone.width * 0.5, phone.height * 0.89]);
      await until('the run started by START', "vkWeb.dump().shared['BasicModule.faza_Game'] === 2");
      await until('the sound running', "vkSound.context.state === 'running'");
      await until('the click started', "soundsStarted.some((s) => s.clip === 'sound/clickSound.wav')", 2000)
        .catch(async (e) => {
          assert.fail(`${e.message}: the game asked for ${JSON.stringify(await look('asked'))}, the page started ${JSON.stringify(await look('soundsStarted'))}`);
        });
      assert.ok((await look('asked')).includes('sound/clickSound.wav'), 'the game asked for the click');
      const click = (await look('soundsStarted')).find((s) => s.clip === 'sound/clickSound.wav');
      assert.equal(click.state, 'running', 'started into a running context, not one standing still');
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
}
