// The game's screens in each engine beside Chromium's, with a
// pixel-difference figure for each pair:
//
//   node tests/web/engine_shots.mjs [OUTDIR]      (default build/web/engine-shots)
//
// Each engine plays shots.mjs's script (the same seed and time step) at
// 412 x 915 x 2.625 in both languages and takes the menu, a run, the stop
// dialog and the end of the run from its canvas: NAME-ENGINE.png, and
// NAME-ENGINE-pair.png beside Chromium's, with the figures of shots.mjs
// (VK_ENGINES chooses the engines). The live page's first menu frame is
// taken with the session's own screenshot too: page-menu-ENGINE.png.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { repo, serve, PHONES, launch } from './browser.mjs';
import { enginesToRun, openEngine } from './engines.mjs';
import { script, pairFigures } from './shots.mjs';

const SCREENS = ['menu', 'run', 'stop', 'end'];
const PHONE = PHONES.tall;

const out = path.resolve(process.argv[2] || path.join(repo, 'build/web/engine-shots'));
mkdirSync(out, { recursive: true });
const server = await serve(out);
const w = Math.round(PHONE.width * PHONE.ratio), h = Math.round(PHONE.height * PHONE.ratio);
const engines = enginesToRun();
for (const engine of engines) {
  const s = await openEngine(engine, { phone: PHONE });
  try {
    await s.goto(`${server.url}?no-worker`);
    await s.waitFor(() => window.vkWeb && vkWeb.state.first && vkWeb.state.allArt === vkWeb.state.layouts);
    writeFileSync(path.join(out, `page-menu-${engine}.png`), await s.screenshot());
    for (const lang of ['English', 'Russian']) {
      const { dumps, shots } = await s.evaluate(([text, o]) => vkWeb.runScriptWithShots(text, o),
        [script(w, h), { width: w, height: h, seed: 7, lang, network: false }]);
      if (dumps.startsWith('error:')) throw new Error(`${engine}: ${dumps}`);
      for (const name of SCREENS)
        writeFileSync(path.join(out, `${lang}-${name}-${engine}.png`), Buffer.from(shots[name].split(',')[1], 'base64'));
    }
  } finally {
    await s.close();
  }
}

// The figures are taken in Chromium, whatever the engines shot.
const browser = await launch();
const page = await browser.newPage();
await page.goto(`${server.url}?no-worker&script=extra/none`);
console.log('| engine | language | screen | mean channel difference | pixels off by more than 32 | worst 48 x 48 square |');
console.log('|---|---|---|---|---|---|');
for (const engine of engines.filter((e) => e !== 'chromium'))
  for (const lang of ['English', 'Russian'])
    for (const name of SCREENS) {
      const base = `${lang}-${name}`;
      const f = await pairFigures(page, `extra/${base}-chromium.png`, `extra/${base}-${engine}.png`);
      writeFileSync(path.join(out, `${base}-${engine}-pair.png`), Buffer.from(f.pair.split(',')[1], 'base64'));
      console.log(`| ${engine} | ${lang} | ${name} | ${f.mean.toFixed(2)} | ${(100 * f.share).toFixed(2)} % | ${f.worst.toFixed(1)} |`);
    }
await browser.close();
server.stop();
console.log(`\npictures in ${out}`);
