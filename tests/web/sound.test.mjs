// The game's sound in the browser (web/vk_sound.js over Web Audio): nothing
// plays before the first touch; a voice plays its clip at the volume and
// pitch the game sets, and a voice started again replaces what it played.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { gamePage, sharedBrowser, PHONES } from './browser.mjs';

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
