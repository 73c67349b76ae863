// Two copies of the game on one origin, under /a/ and /b/, each installed
// with its service worker: a new build of one replaces its own cache, never
// the other's, and the other still starts offline, under its page's policy.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, serve, site, phoneContext, firstFrame } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const caches = (page) => page.evaluate(() => caches.keys());
const installed = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });

test('a new build under /b/ replaces its own cache and leaves /a/\'s, which still starts offline', async (t) => {
  const root = mkdtempSync(path.join(os.tmpdir(), 'vk-copies-'));
  t.after(() => rmSync(root, { recursive: true, force: true }));
  for (const copy of ['a', 'b']) cpSync(site, path.join(root, copy), { recursive: true });
  const server = await serve(undefined, { root });
  t.after(() => server.stop());
  const context = await phoneContext(browser);
  t.after(() => context.close());
  const page = await context.newPage();
  const origin = new URL(server.url).origin;
  const ours = (copy) => (k) => k.startsWith(`vurmakline ${origin}/${copy}/ `);

  for (const copy of ['a', 'b']) {
    await page.goto(`${server.url}${copy}/`);
    await firstFrame(page);
    await installed(page);
  }
  const first = await caches(page);
  assert.equal(first.filter(ours('a')).length, 1, `/a/'s build: ${first}`);
  assert.equal(first.filter(ours('b')).length, 1, `/b/'s build: ${first}`);
  const [oldB] = first.filter(ours('b'));
  // Caches of builds that named no scope: /b/'s is its own to remove, /a/'s is not.
  await page.evaluate(async (o) => {
    for (const [name, copy] of [['vurmakline-00000000000000b0', 'b'], ['vurmakline-00000000000000a0', 'a']])
      await (await caches.open(name)).put(`${o}/${copy}/`, new Response('an older build\'s page'));
  }, origin);

  // A new build of /b/: its worker's file differs, and the browser installs it.
  const worker = path.join(root, 'b', 'sw.js');
  const text = readFileSync(worker, 'utf8');
  const build = /^const BUILD = "([0-9a-f]+)";$/m.exec(text);
  assert.ok(build, 'the worker names its build');
  writeFileSync(worker, text.replace(build[0], `const BUILD = "${build[1]}1";`));
  // The start finds it (and the page loads again under it, at the menu).
  await page.reload();
  await firstFrame(page);
  await page.waitForFunction((b) => (navigator.serviceWorker.controller?.scriptURL || '').endsWith(`?build=${b}1`),
                             build[1], { timeout: 20000 });
  // The new worker, active, has removed /b/'s old builds (each on its own,
  // so the wait is for both).
  const gone = (keys) => !keys.includes(oldB) && !keys.includes('vurmakline-00000000000000b0');
  const keys = () => caches(page).catch(() => [oldB]);
  let now = await keys();
  for (let i = 0; i < 200 && !gone(now); ++i) {
    await page.waitForTimeout(100);
    now = await keys();
  }
  assert.deepEqual(now.filter(ours('b')), [oldB.replace(/[0-9a-f]+$/, `${build[1]}1`)], '/b/ holds its new build alone');
  assert.deepEqual(now.filter(ours('a')), first.filter(ours('a')), '/a/\'s build is as it was');
  assert.ok(!now.includes('vurmakline-00000000000000b0'), '/b/\'s older cache is removed');
  assert.ok(now.includes('vurmakline-00000000000000a0'), '/a/\'s older cache is left');

  server.stop();
  await context.setOffline(true);
  await page.goto(`${server.url}a/`);
  await firstFrame(page);
  // The page the worker hands out states the policy its meta states.
  const policies = await page.evaluate(async () => ({
    sent: (await fetch('./')).headers.get('Content-Security-Policy'),
    meta: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
  }));
  assert.ok(policies.meta.includes("script-src 'self' 'wasm-unsafe-eval'"), policies.meta);
  assert.equal(policies.sent, policies.meta);
});
