// One scripted session (fixed seed and time step: START, a minute of play
// through traffic and a crossing, a wreck, the end of the run and the tap
// back to the menu) run by the desktop's headless mode and by the browser
// build's scripted mode: the two dumps must agree (dump_compare.mjs says
// how closely, and why).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, launch, serve } from './browser.mjs';
import { parseDump, compareDumps } from './dump_compare.mjs';
import { SESSION, SESSION_PAGE, sessionText, desktopDumps, dumpLines, sessionFaults } from './session_dumps.mjs';

let server, browser, page;
before(async () => {
  server = await serve(path.join(repo, 'tests/web'));
  browser = await launch();
  page = await browser.newPage();
  await page.goto(`${server.url}${SESSION_PAGE}`);
  await page.waitForFunction(() => document.body.dataset.scripted === 'done', null, { timeout: 30000 });
});
after(async () => {
  await browser?.close();
  server?.stop();
});

test('the comparison holds integers and texts exact and floats and text-measured places to their tolerances', () => {
  const base = '{"frame":3,"shared":{"A.f":1.5,"A.i":2,"A.s":"x"},"labels":{"L":{"drawnRect":[100.0,50.0,200.0,20.0],"drawnFontSize":18.0}}}';
  const cases = [
    { name: 'equal', browser: base, faults: [] },
    { name: 'integer off by one', browser: base.replace('"A.i":2', '"A.i":3'), faults: ['shared.A.i'] },
    { name: 'text changed', browser: base.replace('"A.s":"x"', '"A.s":"y"'), faults: ['shared.A.s'] },
    { name: 'float in its last places', browser: base.replace('1.5', '1.500001'), faults: [] },
    { name: 'float off', browser: base.replace('1.5', '1.51'), faults: ['shared.A.f'] },
    { name: 'integer written as a float', browser: base.replace('"A.i":2', '"A.i":2.0'), faults: ['shared.A.i'] },
    { name: 'label a few pixels wider', browser: base.replace('[100.0,50.0,200.0,20.0]', '[98.0,50.0,205.0,20.0]'), faults: [] },
    { name: 'label far off', browser: base.replace('[100.0,50.0,200.0,20.0]', '[60.0,50.0,200.0,20.0]'), faults: ['labels.L.drawnRect'] },
    { name: 'label shrunk a little more', browser: base.replace('18.0}', '17.6}'), faults: [] },
    { name: 'label at another size', browser: base.replace('18.0}', '14.0}'), faults: ['labels.L.drawnFontSize'] },
    { name: 'a field missing', browser: base.replace(',"A.s":"x"', ''), faults: ['shared.A.s'] },
  ];
  for (const c of cases) {
    const found = compareDumps(parseDump(base), parseDump(c.browser)).map((d) => d.split(':')[0]);
    assert.deepEqual(found, c.faults, c.name);
  }
});

async function browserDumps(lang) {
  // English is the page's own ?script= run; the other language the JS call.
  if (lang === 'English') return page.locator('#dump').textContent();
  return page.evaluate(([s, o]) => vkWeb.runScript(s, o), [sessionText(), { ...SESSION, lang }]);
}

for (const lang of ['English', 'Russian'])
test(`the browser plays the scripted session exactly as the desktop does, in ${lang}`, async () => {
  const desktopText = desktopDumps(lang);
  assert.deepEqual(sessionFaults(desktopText, await browserDumps(lang)).slice(0, 20), []);

  // The session is what it claims: traffic moving, a crossing, a wreck, the
  // end of the run and the record on the menu after it.
  const dumps = dumpLines(desktopText).map((l) => JSON.parse(l));
  const shared = (d, f) => d.shared[f];
  assert.ok(dumps.some((d) => shared(d, 'Perehod.sost_Object_New')), 'a crossing on the road');
  // A dump a second (every 60 frames of 1/60 s).
  const running = dumps.filter((d) => shared(d, 'BasicModule.faza_Game') === 2 && shared(d, 'BasicModule.speedCar') > 0);
  assert.ok(running.length >= 10, `ten seconds of driving at least, not ${running.length}`);
  const traffic = (d) => Object.keys(d.shared).filter((k) => /^BasicModule\.yCar_/.test(k)).map((k) => d.shared[k]);
  assert.ok(running.some((d, i) => i > 0 && traffic(d).some((y, k) => y !== traffic(running[i - 1])[k])), 'traffic on the road');
  assert.ok(dumps.some((d) => d.labels.EndGame && d.labels.EndGame.shown), 'the end-of-run screen');
  const last = dumps.at(-1);
  assert.equal(shared(last, 'BasicModule.faza_Game'), 1, 'back on the menu');
  assert.ok(last.store.recordDistance1 > 0, 'a record stored');
});

// A record within reach: the record line comes down the road, the car
// passes it and its chime plays, alike in both builds.
const LINE_SCRIPT = ['0 set BasicModule.recordDistance1 3000', '30 pointer down 240 88', '32 pointer up',
  '241 set BasicModule.proDistance 2150', '250 dump', '300 dump', '350 dump', '400 dump', '430 dump', '460 dump',
  '461 quit'].join('\n') + '\n';

for (const lang of ['English', 'Russian'])
test(`the browser draws and sounds the record line as the desktop does, in ${lang}`, async () => {
  // A script is read only from a regular file.
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vk-line-'));
  const file = path.join(dir, 'line.script');
  writeFileSync(file, LINE_SCRIPT);
  let desktop;
  try {
    desktop = desktopDumps(lang, file);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  const browserText = await page.evaluate(([s, o]) => vkWeb.runScript(s, o), [LINE_SCRIPT, { ...SESSION, lang }]);
  assert.deepEqual(sessionFaults(desktop, browserText).slice(0, 20), []);

  // The line came, on the screen, and was passed with its chime.
  const dumps = dumpLines(browserText).map((l) => JSON.parse(l));
  const line = (d) => d.objects.RecordLine;
  assert.ok(dumps.some((d) => line(d).shown && line(d).y > 0 && line(d).y < 400), 'the line ahead of the car');
  assert.ok(dumps.some((d) => line(d).shown && line(d).y < -230), 'the line passed');
  const chimes = dumps.flatMap((d) => d.events).filter((e) => e.type === 'sound' && e.clip === 'RecordChime');
  assert.equal(chimes.length, 1, 'one chime');
});

test('the browser\'s scripted mode refuses a bad script, naming its line', async () => {
  const cases = [
    { script: '0 dump\n5 pointer sideways\n', says: /line 2/ },
    { script: '0 shot menu\n', says: /browser takes its own screenshots/ },
  ];
  for (const c of cases) {
    const out = await page.evaluate((s) => vkWeb.runScript(s), c.script);
    assert.match(out, /^error: /, c.script);
    assert.match(out, c.says, c.script);
  }
});
