// The browser build against the desktop's in each engine (engines.mjs): the
// scripted session's dumps, every field equal and the text-measured label
// rectangles within dump_compare.mjs's tolerance, in both languages; and the
// menu, a run, the stop dialog and the end of the run held against the
// desktop's pictures within shots.mjs's bounds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, serve, PHONES } from './browser.mjs';
import { enginesToRun, openEngine } from './engines.mjs';
import { SESSION, SESSION_PAGE, sessionText, desktopDumps, sessionFaults } from './session_dumps.mjs';
import { shootPairs, pairsOff } from './shots.mjs';

// The desktop's dumps, once a language for every engine.
const desktop = new Map();
const desktopOf = (lang) => {
  if (!desktop.has(lang)) desktop.set(lang, desktopDumps(lang));
  return desktop.get(lang);
};

for (const engine of enginesToRun()) {
  test(`${engine}: the browser plays the scripted session as the desktop does, in English and Russian`, async (t) => {
    const server = await serve(path.join(repo, 'tests/web'));
    const s = await openEngine(engine);
    t.after(async () => {
      await s.close();
      server.stop();
    });
    // English is the page's own ?script= run; Russian the JS call.
    await s.goto(`${server.url}${SESSION_PAGE}`);
    await s.waitFor(() => document.body.dataset.scripted === 'done', null, { timeout: 60000 });
    const runs = [
      { lang: 'English', dumps: () => s.evaluate(() => document.getElementById('dump').textContent) },
      { lang: 'Russian', dumps: () => s.evaluate(([text, o]) => vkWeb.runScript(text, o), [sessionText(), { ...SESSION, lang: 'Russian' }]) },
    ];
    for (const run of runs)
      await t.test(run.lang, async () => {
        assert.deepEqual(sessionFaults(desktopOf(run.lang), await run.dumps()).slice(0, 20), []);
      });
  });

  test(`${engine}: each screen matches the desktop build's picture at 412 x 915 x 2.625`, async (t) => {
    const out = mkdtempSync(path.join(os.tmpdir(), `vk-shots-${engine}-`));
    const server = await serve(out);
    const s = await openEngine(engine);
    t.after(async () => {
      await s.close();
      server.stop();
      rmSync(out, { recursive: true, force: true });
    });
    await s.goto(`${server.url}?no-worker&script=extra/none`);
    await s.waitFor(() => document.body.dataset.scripted === 'done');
    const rows = await shootPairs(s, out, { tall: PHONES.tall });
    assert.equal(rows.length, 10);
    assert.deepEqual(pairsOff(rows), []);
  });
}
