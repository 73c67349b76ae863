// Screenshots of the browser build beside the desktop build's, at the same
// pixel size, with a pixel-difference figure for each pair:
//
//   node tests/web/shots.mjs [OUTDIR]      (default build/web/shots)
//
// For each phone (412 x 915 at 2.625, 360 x 800 at 3) and language, one
// scripted session (the same script, seed and time step in both builds)
// is shot on the menu, in a run, in the stop dialog and at the end of the
// run, and a second one in a run coming up to its record line. Each pair is written as NAME-desktop.png, NAME-browser.png and
// NAME-pair.png (side by side), and the figures as a table: the mean
// difference of the colour channels (0 ... 255), the share of pixels that
// differ by more than 32 in a channel, and the mean difference in the worst
// square of 48 x 48 pixels.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { repo, launch, serve, PHONES } from './browser.mjs';

const desktopGame = process.env.VK_DESKTOP_GAME || path.join(repo, 'build/release/vurmakline');

// The desktop and the browser rasterise the same SVG art and font with different libraries, so
// edges differ by a pixel's antialiasing and a long line of text by a few
// pixels of glyph advances: 1.2 to 3.8 % of the pixels by more than 32 and a
// mean channel difference of 2.3 to 4.8 in the pictures looked at, the same
// on every run (one Chromium, one script). The bounds stand a little above
// that: the end of the run without its labels is 5.4 % off, and a panel,
// the road or the background drawn wrongly is far more.
export const MOST_PIXELS_OFF = 0.045;
export const MOST_MEAN = 6;

// The run at its record line has no long line of text: its worst square of
// 48 x 48 pixels is 19 to 23 off, where the line or its figure missing from
// the browser's picture puts it at 90 to 105 (and the pixels off at only 4 %,
// the dark strip lying on the dark road).
export const LINE_WORST_SQUARE = 45;

// The pairs of `rows` beyond those bounds, each named with its figures.
export const pairsOff = (rows) => rows.filter((r) => r.share > MOST_PIXELS_OFF || r.mean > MOST_MEAN ||
                                                  (r.screen === 'line' && r.worst > LINE_WORST_SQUARE))
  .map((r) => `${r.lang} ${r.screen}: ${(100 * r.share).toFixed(2)} % of the pixels off, mean ${r.mean.toFixed(2)}, ` +
              `worst square ${r.worst.toFixed(1)}`);

// Pixels from the bottom-left corner, as scripts have them.
export function script(w, h) {
  const p = (fx, fy) => `${Math.round(w * fx)} ${Math.round(h * fy)}`;
  return [
    '10 shot menu',
    `20 pointer down ${p(0.5, 0.11)}`, '22 pointer up',
    `300 pointer down ${p(0.5, 0.08)}`, `310 pointer move ${p(0.4, 0.08)}`,
    '400 shot run', '401 pointer up',
    '410 key back down', '412 key back up', '430 shot stop',
    `440 pointer down ${p(0.65, 0.485)}`, '442 pointer up',
    '450 set BasicModule.isprCar 0', '800 shot end', '801 quit',
  ].join('\n') + '\n';
}

// A record of 718 m set in the menu, and the distance set short of it once
// the countdown is over: the line lies across the road ahead of the car.
function lineScript(w, h) {
  const p = (fx, fy) => `${Math.round(w * fx)} ${Math.round(h * fy)}`;
  return [
    '5 set BasicModule.recordDistance1 10770',
    `20 pointer down ${p(0.5, 0.11)}`, '22 pointer up',
    '240 set BasicModule.proDistance 10400', '300 shot line', '301 quit',
  ].join('\n') + '\n';
}

// Each session's script and the shots taken in it.
const sessions = [
  { name: '', script, shots: ['menu', 'run', 'stop', 'end'] },
  { name: '-line', script: lineScript, shots: ['line'] },
];

// The figures of the pictures at addresses `a` and `b` of `page`'s site
// (the same size, else `size` tells): the mean channel difference, the share
// of pixels off by more than 32, the worst 48 x 48 square's mean, and the
// two side by side as a PNG data address (`pair`).
export function pairFigures(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = async (url) => createImageBitmap(await (await fetch(url)).blob());
    const [da, db] = [await load(a), await load(b)];
    const c = document.createElement('canvas');
    c.width = da.width * 2;
    c.height = da.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(da, 0, 0);
    g.drawImage(db, da.width, 0);
    const pa = g.getImageData(0, 0, da.width, da.height).data;
    const pb = g.getImageData(da.width, 0, da.width, da.height).data;
    let sum = 0, differing = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = [0, 1, 2].map((k) => Math.abs(pa[i + k] - pb[i + k]));
      sum += d[0] + d[1] + d[2];
      if (Math.max(...d) > 32) ++differing;
    }
    // The worst square of 48 x 48 pixels: where a picture is missing or
    // misplaced rather than antialiased differently.
    const T = 48, cols = Math.ceil(da.width / T), tiles = new Float64Array(cols * Math.ceil(da.height / T));
    const counts = new Float64Array(tiles.length);
    for (let i = 0; i < pa.length; i += 4) {
      const p = i / 4, x = p % da.width, y = (p - x) / da.width, t = Math.floor(y / T) * cols + Math.floor(x / T);
      tiles[t] += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      counts[t] += 3;
    }
    let worst = 0;
    tiles.forEach((v, t) => { worst = Math.max(worst, v / counts[t]); });
    const pixels = pa.length / 4;
    return { size: [da.width, da.height, db.width, db.height], mean: sum / (3 * pixels), share: differing / pixels, worst,
             pair: c.toDataURL('image/png') };
  }, [a, b]);
}

// Shoots every pair into `out` for the phones and languages given, on a
// page of the site in its scripted mode (served with `out` as /extra/);
// resolves with a row of figures a pair.
export async function shootPairs(page, out, phones = PHONES, languages = ['English', 'Russian']) {
  const rows = [];
  for (const [phoneName, phone] of Object.entries(phones)) {
    const w = Math.round(phone.width * phone.ratio), h = Math.round(phone.height * phone.ratio);
    for (const lang of languages) {
      for (const session of sessions) {
        const text = session.script(w, h);
        const scriptFile = path.join(out, `${phoneName}-${lang}${session.name}.script`);
        writeFileSync(scriptFile, text);
        const desktopDir = path.join(out, `desktop-${phoneName}-${lang}${session.name}`);
        mkdirSync(desktopDir, { recursive: true });
        execFileSync(desktopGame, ['--headless', '--screen', `${w}x${h}`, '--seed', '7', '--lang', lang, '--network', 'off',
          '--script', scriptFile, '--screenshot-dir', desktopDir], { stdio: ['ignore', 'ignore', 'inherit'] });
        const { dumps, shots } = await page.evaluate(([s, o]) => vkWeb.runScriptWithShots(s, o),
          [text, { width: w, height: h, seed: 7, lang, network: false }]);
        if (dumps.startsWith('error:')) throw new Error(dumps);
        for (const name of session.shots) {
          const base = `${phoneName}-${lang}-${name}`;
          writeFileSync(path.join(out, `${base}-browser.png`), Buffer.from(shots[name].split(',')[1], 'base64'));
          execFileSync('cp', [path.join(desktopDir, `${name}.png`), path.join(out, `${base}-desktop.png`)]);
          const figures = await pairFigures(page, `extra/${base}-desktop.png`, `extra/${base}-browser.png`);
          writeFileSync(path.join(out, `${base}-pair.png`), Buffer.from(figures.pair.split(',')[1], 'base64'));
          if (figures.size[0] !== figures.size[2] || figures.size[1] !== figures.size[3])
            throw new Error(`${base}: the desktop's picture is ${figures.size.slice(0, 2)}, the browser's ${figures.size.slice(2)}`);
          rows.push({ phone: `${phone.width} x ${phone.height} x ${phone.ratio} (${w} x ${h} px)`, lang, screen: name,
                      mean: figures.mean, share: figures.share, worst: figures.worst });
        }
      }
    }
  }
  return rows;
}

async function main() {
  const out = path.resolve(process.argv[2] || path.join(repo, 'build/web/shots'));
  mkdirSync(out, { recursive: true });
  const server = await serve(out);
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto(`${server.url}?no-worker&script=extra/none`);
  await page.waitForFunction(() => document.body.dataset.scripted === 'done');
  const rows = await shootPairs(page, out);
  await browser.close();
  server.stop();
  console.log('| phone | language | screen | mean channel difference | pixels off by more than 32 | worst 48 x 48 square |');
  console.log('|---|---|---|---|---|---|');
  for (const r of rows)
    console.log(`| ${r.phone} | ${r.lang} | ${r.screen} | ${r.mean.toFixed(2)} | ${(100 * r.share).toFixed(2)} % | ${r.worst.toFixed(1)} |`);
  console.log(`\npictures in ${out}`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();
