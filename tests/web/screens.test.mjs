// The browser build draws what the desktop build draws: the menu, a run, the
// stop dialog and the end of the run of one scripted session, and a run
// coming up to its record line, at a phone's pixel size, in both languages,
// each held against the desktop's picture (the bounds: shots.mjs).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, PHONES } from './browser.mjs';
import { shootPairs, pairsOff } from './shots.mjs';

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
  assert.deepEqual(pairsOff(rows), []);
});
