// The same sources build the same site, byte for byte: the web preset built
// again in a second folder (its link, its package and its page made anew
// every time; its compiled objects kept from the last run) gives the files
// of build/web/site. Otherwise every build would be a new one to a player's
// service worker, which would fetch the whole game again: the game installed
// from the first build and the second build served, a start asks the server
// for the worker's file alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, repo, site, phoneContext, firstFrame } from './browser.mjs';

const twin = path.join(repo, 'build/web-twin');

// Every file under `root` by its path, with its bytes' digest.
function files(root) {
  const out = {};
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else out[path.relative(root, full)] = createHash('sha256').update(readFileSync(full)).digest('hex');
    }
  };
  walk(root);
  return out;
}

test('the web preset built twice, in two folders, writes the same site', { timeout: 600000 }, () => {
  assert.ok(existsSync(path.join(site, 'sw.js')), `no site at ${site}: bash scripts/web.sh --build-only`);
  rmSync(path.join(twin, 'site'), { recursive: true, force: true });
  rmSync(path.join(twin, 'staged-assets'), { recursive: true, force: true });
  const run = (args) => execFileSync('cmake', args, { cwd: repo, stdio: ['ignore', 'ignore', 'inherit'],
                                                       env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  run(['--preset', 'web', '-B', twin]);
  run(['--build', twin, `-j${Math.min(8, os.availableParallelism())}`]);
  const first = files(site), again = files(path.join(twin, 'site'));
  assert.deepEqual(Object.keys(again).sort(), Object.keys(first).sort(), 'the same files');
  const differ = Object.keys(first).filter((name) => first[name] !== again[name]);
  assert.deepEqual(differ, [], 'files whose bytes differ between the two builds');
});

test('the game installed from one build, a start with the other served asks for the worker\'s file alone', async (t) => {
  const root = mkdtempSync(path.join(os.tmpdir(), 'vk-same-build-'));
  t.after(() => rmSync(root, { recursive: true, force: true }));
  const game = path.join(root, 'game');
  cpSync(site, game, { recursive: true });
  const log = path.join(root, 'answers.log');
  const server = await serve(undefined, { root, log });
  t.after(() => server.stop());
  const browser = await launch();
  t.after(() => browser.close());
  const context = await phoneContext(browser);
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(`${server.url}game/`);
  await firstFrame(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const installed = await page.evaluate(() => caches.keys());

  // The second build in place of the first, and the next start.
  rmSync(game, { recursive: true });
  cpSync(path.join(twin, 'site'), game, { recursive: true });
  writeFileSync(log, '');
  await page.reload();
  await firstFrame(page);
  // The page's look at the server's build is its worker's file.
  await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => /\/sw\.js$/.test(e.name)), null,
                             { timeout: 15000 });
  await page.waitForTimeout(2000);
  const asked = readFileSync(log, 'utf8').trim().split('\n').filter(Boolean).map((line) => line.split(' ')[0]);
  assert.ok(asked.length > 0, 'the start asked the server for the worker\'s file');
  assert.deepEqual([...new Set(asked)], ['/game/sw.js'], 'what the start asked the server for');
  assert.deepEqual(await page.evaluate(() => caches.keys()), installed, 'the caches are as installed');
  const registration = await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return { installing: r.installing !== null, waiting: r.waiting !== null };
  });
  assert.deepEqual(registration, { installing: false, waiting: false }, 'no worker of another build');
});
