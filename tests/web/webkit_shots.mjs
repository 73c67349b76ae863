// Screenshots of the browser build in WebKit beside Chromium's (and each
// beside the desktop's), with a pixel-difference figure for each pair:
//
//   node tests/web/webkit_shots.mjs [OUTDIR]      (default build/web/webkit-shots)
//
// Each engine plays shots.mjs's scripted session on each phone and in each
// language, in OUTDIR/chromium and OUTDIR/webkit (NAME-desktop.png,
// NAME-browser.png, NAME-pair.png as shots.mjs writes them); the WebKit
// and Chromium pictures of a screen are paired in OUTDIR as
// NAME-chromium.png, NAME-webkit.png and NAME-pair.png.
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { repo, launch, serve, PHONES } from './browser.mjs';
import { openWebKit } from './engine_webkit.mjs';
import { shootPairs, pairFigures } from './shots.mjs';

const LANGUAGES = ['English', 'Russian'];
// The screens shootPairs shoots, in its order (a phone, a language, a screen).
const SCREENS = ['menu', 'run', 'stop', 'end'];

const out = path.resolve(process.argv[2] || path.join(repo, 'build/web/webkit-shots'));
const folders = { chromium: path.join(out, 'chromium'), webkit: path.join(out, 'webkit') };
for (const f of Object.values(folders)) mkdirSync(f, { recursive: true });

const servers = {};
for (const [engine, folder] of Object.entries(folders)) servers[engine] = await serve(folder);
const scripted = (engine) => `${servers[engine].url}?no-worker&script=extra/none`;

const browser = await launch();
const chromium = await browser.newPage();
await chromium.goto(scripted('chromium'));
await chromium.waitForFunction(() => document.body.dataset.scripted === 'done');
const webkit = await openWebKit({ phone: PHONES.small });
const rows = [];
try {
  await webkit.goto(scripted('webkit'));
  await webkit.waitFor(() => document.body.dataset.scripted === 'done');
  const chromiumRows = await shootPairs(chromium, folders.chromium, PHONES, LANGUAGES);
  const webkitRows = await shootPairs(webkit, folders.webkit, PHONES, LANGUAGES);
  const bases = Object.keys(PHONES).flatMap((phone) => LANGUAGES.flatMap((lang) => SCREENS.map((screen) => `${phone}-${lang}-${screen}`)));
  // The pair of engines, worked out by Chromium's page over the WebKit folder.
  const pairing = await browser.newPage();
  await pairing.goto(scripted('webkit'));
  for (const [i, base] of bases.entries()) {
    const r = { ...webkitRows[i], desktopWebKit: webkitRows[i], desktopChromium: chromiumRows[i] };
    rows.push(r);
    copyFileSync(path.join(folders.chromium, `${base}-browser.png`), path.join(folders.webkit, `${base}-chromium.png`));
    copyFileSync(path.join(folders.chromium, `${base}-browser.png`), path.join(out, `${base}-chromium.png`));
    copyFileSync(path.join(folders.webkit, `${base}-browser.png`), path.join(out, `${base}-webkit.png`));
    const f = await pairFigures(pairing, `extra/${base}-chromium.png`, `extra/${base}-browser.png`);
    writeFileSync(path.join(out, `${base}-pair.png`), Buffer.from(f.pair.split(',')[1], 'base64'));
    r.engines = f;
  }
} finally {
  await webkit.close();
  await browser.close();
  for (const s of Object.values(servers)) s.stop();
}

const figures = (f) => `${f.mean.toFixed(2)} / ${(100 * f.share).toFixed(2)} % / ${f.worst.toFixed(1)}`;
console.log('Mean channel difference / pixels off by more than 32 / worst 48 x 48 square:\n');
console.log('| phone | language | screen | WebKit vs Chromium | WebKit vs desktop | Chromium vs desktop |');
console.log('|---|---|---|---|---|---|');
for (const r of rows)
  console.log(`| ${r.phone} | ${r.lang} | ${r.screen} | ${figures(r.engines)} | ${figures(r.desktopWebKit)} | ${figures(r.desktopChromium)} |`);
console.log(`\npictures in ${out}`);
