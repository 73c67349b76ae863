// The browser build draws what the desktop build draws: the menu, a run, the
// stop dialog and the end of the run of one scripted session, and a run
// coming up to its record line, at a phone's pixel size, in both languages,
// each held against the desktop's picture.
// The two rasterise the same SVG art and font with different libraries, so
// edges differ by a pixel's antialiasing and a long line of text by a few
// pixels of glyph advances: 1.2 to 3.8 % of the pixels by more than 32 and a
// mean channel difference of 2.3 to 4.8 in the pictures looked at, the same
// on every run (one Chromium, one script). The bounds stand a little above
// that: the end of the run without its labels is 5.4 % off, and a panel,
// the road or the background drawn wrongly is far more.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, PHONES } from './browser.mjs';
import { shootPairs } from './shots.mjs';

const MOST_PIXELS_OFF = 0.045;
const MOST_MEAN = 6;
// The run at its record line has no long line of text: its worst square of
// 48 x 48 pixels is 19 to 23 off, where the line or its figure missing from
// the browser's picture puts it at 90 to 105 (and the pixels off at only 4 %,
// the dark strip lying on the dark road).
const LINE_WORST_SQUARE = 45;

let out, server, browser, page;
before(async () => {
  out = mkdtempSync(path.join(os.tmpdir(), 'vk-shots-'));
  server = await serve(out);
  browser = await launch();
  page = await browser.newPage();
  await page.goto(`${server.url}?no-worker&script=extra/none`);
  await page.waitForFunction(() => document.body.dataset.scripted === 'done');
});
after(async () => {
  await browser?.close();
  server?.stop();
  if (out) rmSync(out, { recursive: true, force: true });
});

test('each screen in the browser matches the desktop build\'s picture at 412 x 915 x 2.625', async () => {
  const rows = await shootPairs(page, out, { tall: PHONES.tall });
  assert.equal(rows.length, 10);
  const off = rows.filter((r) => r.share > MOST_PIXELS_OFF || r.mean > MOST_MEAN ||
                                 (r.screen === 'line' && r.worst > LINE_WORST_SQUARE))
    .map((r) => `${r.lang} ${r.screen}: ${(100 * r.share).toFixed(2)} % of the pixels off, mean ${r.mean.toFixed(2)}, ` +
                `worst square ${r.worst.toFixed(1)}`);
  assert.deepEqual(off, []);
});
