// Two thumbs steering, on the arrows and on the wheel: the game's one
// pointer is the finger that went down last; when it lifts, the pointer goes
// to the latest finger still down (a release where it lifted, a press where
// that one is), and only the last finger up lets it go. Frames are held: at
// each step the test reads the pointer the game will take (vkWeb.input),
// then fires frames from a straight heading and reads where the car turned.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, phoneContext, PHONES } from './browser.mjs';
import { holdFrames, fire, settled } from './held_frames.mjs';
import { fingers } from './cdp.mjs';

const shared = sharedBrowser(before, after);

// Places on the screen, fractions from its top-left corner: the thumbs on
// the left and right arrows (the bottom quarter; the wheel's zone too), the
// left one slid a little inwards, and START.
const PLACE = { L: [0.2, 0.9], L2: [0.3, 0.9], R: [0.8, 0.9] };
const START = [0.5, 0.89];

// Each step moves one thumb (1 or 2) and tells the pointer the game then
// has: where, whether down, the presses and releases it adds and where they
// were (null: none), and which way the car turns ('left', 'right', 'none').
const HOLD_LEFT_THEN_RIGHT = [
  { act: ['down', 1, 'L'], at: 'L', down: true, presses: 1, releases: 0, press: 'L', release: null, turns: 'left' },
  { act: ['down', 2, 'R'], at: 'R', down: true, presses: 1, releases: 1, press: 'R', release: 'L', turns: 'right' },
  { act: ['move', 1, 'L2'], at: 'R', down: true, presses: 0, releases: 0, press: null, release: null, turns: 'right' },
];
const SEQUENCES = [
  { what: 'hold left, press right, lift left, lift right', steps: [
    ...HOLD_LEFT_THEN_RIGHT,
    { act: ['up', 1], at: 'R', down: true, presses: 0, releases: 0, press: null, release: null, turns: 'right' },
    { act: ['up', 2], at: 'R', down: false, presses: 0, releases: 1, press: null, release: 'R', turns: 'none' },
  ] },
  { what: 'hold left, press right, lift right, lift left', steps: [
    ...HOLD_LEFT_THEN_RIGHT,
    { act: ['up', 2], at: 'L2', down: true, presses: 1, releases: 1, press: 'L2', release: 'R', turns: 'left' },
    { act: ['up', 1], at: 'L2', down: false, presses: 0, releases: 1, press: null, release: 'L2', turns: 'none' },
  ] },
];
const MODES = [{ what: 'the arrows', controlCar: 2 }, { what: 'the wheel', controlCar: 1 }];

for (const [name, phone] of Object.entries(PHONES)) {
  for (const mode of MODES) {
    test(`${name} phone, two thumbs on ${mode.what}: the pointer is the last finger down, and goes back to the one left`, async () => {
      const context = await phoneContext(shared.browser, phone);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      await holdFrames(page);
      await page.goto(`${shared.server.url}?seed=5&no-worker`);
      let t = await settled(page);
      const css = ([fx, fy]) => [fx * phone.width, fy * phone.height];
      const [w, h] = await page.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height]);
      const game = (place) => [PLACE[place][0] * w, (1 - PLACE[place][1]) * h];
      const input = async () => (await page.evaluate(() => vkWeb.input())).pointer;
      const frames = async (n) => {
        for (let i = 0; i < n; ++i) await fire(page, (t += 100));
      };
      const hand = await fingers(page);

      assert.equal(await page.evaluate((c) => vkWeb.set(`BasicModule.controlCar ${c}`), mode.controlCar), true);
      await hand.tap(...css(START));
      for (let i = 0; i < 100 && !((await page.evaluate(() => vkWeb.dump())).shared['BasicModule.speedCar'] > 0); ++i) await frames(1);
      const run = (await page.evaluate(() => vkWeb.dump())).shared;
      assert.ok(run['BasicModule.speedCar'] > 0 && run['BasicModule.controlCar'] === mode.controlCar, 'under way');

      for (const sequence of SEQUENCES) {
        for (const [i, step] of sequence.steps.entries()) {
          const what = `${sequence.what}, step ${i + 1} (${step.act.join(' ')})`;
          const was = await input();
          const [kind, id, place] = step.act;
          if (kind === 'up') await hand.up(id);
          else await hand[kind](id, ...css(PLACE[place]));
          const now = await input();
          const near = (got, want, of) => {
            const [x, y] = game(want);
            assert.ok(Math.abs(got[0] - x) <= 3 && Math.abs(got[1] - y) <= 3,
                      `${what}: ${of} at (${got[0].toFixed(1)}, ${got[1].toFixed(1)}), not ${want} (${x.toFixed(1)}, ${y.toFixed(1)})`);
          };
          near([now.x, now.y], step.at, 'the pointer');
          assert.equal(now.down, step.down, `${what}: down`);
          assert.equal(now.presses - was.presses, step.presses, `${what}: presses`);
          assert.equal(now.releases - was.releases, step.releases, `${what}: releases`);
          if (step.press) near([now.pressX, now.pressY], step.press, 'the press');
          if (step.release) near([now.releaseX, now.releaseY], step.release, 'the release');

          // From a straight heading, which way the car turns with this input.
          assert.equal(await page.evaluate(() => vkWeb.set('BasicModule.ugolPovorota 0')), true);
          await frames(2);
          const heading = (await page.evaluate(() => vkWeb.dump())).shared['BasicModule.ugolPovorota'];
          const turns = heading > 0 ? 'left' : heading < 0 ? 'right' : 'none';
          assert.equal(turns, step.turns, `${what}: the car turns ${turns} (heading ${heading})`);
        }
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
}
