// The page's Content-Security-Policy: stated in its meta element, sent by the
// server with the page, and kept by the game (every test fails on a refusal,
// browser.mjs); here, that a refusal is caught at all.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phoneContext, firstFrame, sharedBrowser } from './browser.mjs';

const shared = sharedBrowser(before, after);

test('the server sends the policy the page states, and the page runs under it', async () => {
  const context = await phoneContext(shared.browser);
  const page = await context.newPage();
  const answer = await page.goto(`${shared.server.url}?no-worker`);
  await firstFrame(page);
  const meta = await page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
  assert.equal(answer.headers()['content-security-policy'], meta);
  for (const part of ["default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "connect-src 'self'"])
    assert.ok(meta.split(';').map((p) => p.trim()).includes(part), `${part} in ${meta}`);
  assert.ok(!/https?:/.test(meta), `no other origin: ${meta}`);
  await context.close();
});

test('whatever the policy refuses fails the test that met it', async () => {
  const cases = [
    ['a picture of another origin', () => { document.body.append(Object.assign(new Image(), { src: 'http://elsewhere.invalid/x.png' })); }],
    ['an inline script', () => { const s = document.createElement('script'); s.textContent = 'window.ran = 1'; document.body.append(s); }],
    ['a fetch of another origin', () => { fetch('http://elsewhere.invalid/data').catch(() => {}); }],
  ];
  for (const [what, refused] of cases) {
    const context = await phoneContext(shared.browser);
    const page = await context.newPage();
    await page.goto(`${shared.server.url}?no-worker`);
    await firstFrame(page);
    await page.evaluate(refused);
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => window.ran), undefined, what);
    await assert.rejects(context.close(), /the page's policy refused/, what);
  }
});
