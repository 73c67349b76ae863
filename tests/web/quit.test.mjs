// YES in the quit dialog on a phone: the window closes where the browser
// lets the page close it; else the tab goes back past the game's history
// entries to the page before them; else the game plays on in the menu with
// the dialog closed. Never a page left standing with the dialog on it and
// no frames behind it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, phoneContext, firstFrame, PHONES, dump, until } from './browser.mjs';
import { freshTab, installed } from './cdp.mjs';

let extra, server, browser;
before(async () => {
  extra = mkdtempSync(path.join(os.tmpdir(), 'vk-quit-'));
  writeFileSync(path.join(extra, 'before.html'), '<!doctype html><link rel="icon" href="data:,"><title>before</title><p>the page before the game</p>');
  server = await serve(extra);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
  rmSync(extra, { recursive: true, force: true });
});

const dialogOpen = (d) => d.shared['BasicModule.flagExitGame'] === true && d.labels.ExitGame?.shown === true;
const inMenu = (d) => d.shared['BasicModule.faza_Game'] === 1;

// How the game's page was opened, and what YES then does to it: 'closes'
// (the window goes), 'back' (the page before the game is shown) or 'plays
// on' (the menu, the dialog closed, frames running, taps and Back working).
const OPENED = [
  { what: 'a tab opened straight on the game (one history entry)', then: 'plays on',
    open: async (context, game) => freshTab(context, game) },
  { what: 'a tab that came to the game from another page', then: 'back',
    open: async (context, game, before) => {
      const page = await context.newPage();
      await page.goto(before);
      await page.goto(game);
      return page;
    } },
  { what: 'that tab reloaded on the game\'s held entry (three entries of the game)', then: 'back',
    open: async (context, game, before) => {
      const page = await context.newPage();
      await page.goto(before);
      await page.goto(game);
      await firstFrame(page);
      await page.reload();
      return page;
    } },
  { what: 'a window the page before opened', then: 'closes',
    open: async (context, game, before) => {
      const opener = await context.newPage();
      await opener.goto(before);
      const [page] = await Promise.all([context.waitForEvent('page'), opener.evaluate((a) => { window.open(a); }, game)]);
      return page;
    } },
  { what: 'installed, in its own window (standalone)', then: 'plays on', displayMode: 'standalone',
    open: async (context, game) => freshTab(context, game) },
  { what: 'installed, full screen, after a reload', then: 'plays on', displayMode: 'fullscreen',
    open: async (context, game) => {
      const page = await freshTab(context, game);
      await firstFrame(page);
      await page.reload();
      return page;
    } },
];

for (const [name, phone] of Object.entries(PHONES)) {
  const at = (fx, fy) => [phone.width * fx, phone.height * (1 - fy)];
  const YES = at(0.35, 0.49);
  const NO = at(0.65, 0.49);
  const START = at(0.5, 0.11);

  for (const row of OPENED) {
    test(`${name} phone, ${row.what}: YES in the quit dialog ${row.then === 'back' ? 'goes back to the page before' : row.then}`, async () => {
      const context = await phoneContext(browser, phone);
      const shownAs = row.displayMode ? await installed(context, row.displayMode) : null;
      const game = `${server.url}?no-worker`;
      const beforePage = `${server.url}extra/before.html`;
      const page = await row.open(context, game, beforePage);
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      await firstFrame(page);
      if (shownAs) await shownAs(page);
      let closed = false;
      page.on('close', () => { closed = true; });

      await page.goBack({ waitUntil: 'commit' });
      await until(page, 'the quit dialog', dialogOpen);
      await page.touchscreen.tap(...YES);

      if (row.then === 'closes') {
        await page.waitForEvent('close', { timeout: 10000 }).catch(() => {});
        assert.equal(closed, true, 'the window closed');
      } else if (row.then === 'back') {
        await page.waitForURL(beforePage, { timeout: 10000 });
        assert.equal(await page.title(), 'before');
        // Brought forward again, the game is there and plays, whether the
        // browser kept the page or loads it anew.
        await page.goForward();
        await firstFrame(page);
        const shown = await until(page, 'the menu playing', (d) => inMenu(d) && !dialogOpen(d));
        await until(page, 'frames', (d) => d.frame > shown.frame + 10);
        await page.goBack({ waitUntil: 'commit' });
        await until(page, 'the quit dialog, Back held again', dialogOpen);
      } else {
        const stayed = await until(page, 'the dialog closed', (d) => !dialogOpen(d), 5000);
        assert.ok(inMenu(stayed), 'in the menu');
        assert.equal(closed, false);
        assert.equal(page.url(), game, 'the game\'s page');
        await until(page, 'frames running', (d) => d.frame > stayed.frame + 10);
        // Back asks again, NO keeps the game, and a tap on START starts a run.
        await page.goBack({ waitUntil: 'commit' });
        await until(page, 'the quit dialog again', dialogOpen);
        await page.touchscreen.tap(...NO);
        await until(page, 'the dialog closed by NO', (d) => !dialogOpen(d));
        await page.touchscreen.tap(...START);
        await until(page, 'the countdown', (d) => d.shared['BasicModule.faza_Game'] === 2);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
}
