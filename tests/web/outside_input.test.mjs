// What the page takes from outside: the scripted mode's address (its options,
// read by the desktop's command-line reader; the script, fetched only from the
// game's own site within its bounds) and the settings' text in localStorage.
// Each refusal is answered at once, with the desktop's message on the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import http from 'node:http';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, launch, serve, phoneContext, firstFrame } from './browser.mjs';

const desktopGame = process.env.VK_DESKTOP_GAME || path.join(repo, 'build/release/vurmakline');
const MIB = 1024 * 1024;

// The site behind a stand-in of its server that answers a few addresses
// itself: a script that never ends, ones over the bound (said in the headers
// or only by what arrives), and one from another site (another port) that
// any page may read.
function frontOf(site) {
  const upstream = new URL(site);
  const open = new Set();
  const answers = {
    '/endless.script': (res) => {
      res.writeHead(200, { 'content-type': 'text/plain' });
      res.write('0 dump\n');
      const timer = setInterval(() => res.write('# more\n'), 200);
      res.on('close', () => clearInterval(timer));
    },
    '/said-oversize.script': (res) => {
      res.writeHead(200, { 'content-type': 'text/plain', 'content-length': String(64 * MIB + 1) });
      res.write('0 dump\n');  // and no more: the page must not wait for the rest
    },
    '/oversize.script': (res) => {
      res.writeHead(200, { 'content-type': 'text/plain' });
      const line = Buffer.alloc(MIB, '#');
      let sent = 0;
      const more = () => {
        while (sent <= 64 && res.write(line)) ++sent;
        if (sent > 64) res.end();
        else res.once('drain', () => { ++sent; more(); });
      };
      more();
    },
  };
  const front = http.createServer((req, res) => {
    const own = answers[new URL(req.url, 'http://x').pathname];
    if (own) return own(res);
    const ask = http.request({ host: upstream.hostname, port: upstream.port, path: req.url, method: req.method,
                               headers: req.headers }, (answer) => {
      res.writeHead(answer.statusCode, answer.headers);
      answer.pipe(res);
    });
    ask.on('error', () => res.destroy());
    req.pipe(ask);
  });
  front.on('connection', (s) => { open.add(s); s.on('close', () => open.delete(s)); });
  const other = http.createServer((req, res) => {
    res.writeHead(200, { 'content-type': 'text/plain', 'access-control-allow-origin': '*' });
    res.end('0 dump\n');
  });
  const listen = (server) => new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
  return Promise.all([listen(front), listen(other)]).then(([port, otherPort]) => ({
    url: `http://127.0.0.1:${port}/`,
    other: `http://127.0.0.1:${otherPort}/`,
    stop: () => {
      for (const s of open) s.destroy();
      front.close();
      other.close();
    },
  }));
}

let extra, server, front, browser;
before(async () => {
  extra = mkdtempSync(path.join(os.tmpdir(), 'vk-outside-'));
  writeFileSync(path.join(extra, 'ok.script'), '0 dump\n');
  writeFileSync(path.join(extra, 'long.script'), '0 dump\n99999999 quit\n');
  writeFileSync(path.join(extra, 'edge.script'), '99999 dump\n');
  server = await serve(extra);
  front = await frontOf(server.url);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  front?.stop();
  server?.stop();
  if (extra) rmSync(extra, { recursive: true, force: true });
});

// Opens the page at `query` and waits for its scripted answer: the text on
// the page, whether it is shown, and how long it took.
async function scriptedAnswer(query, timeout = 5000) {
  const page = await browser.newPage();
  try {
    const t0 = Date.now();
    await page.goto(`${front.url}?no-worker&${query}`);
    await page.waitForFunction(() => document.body.dataset.scripted === 'done', null, { timeout });
    const dump = page.locator('#dump');
    return { text: await dump.textContent(), shown: await dump.isVisible(), seconds: (Date.now() - t0) / 1000 };
  } finally {
    await page.close();
  }
}

// What the desktop says of the same options, after "vurmakline: ".
function desktopSays(args) {
  const run = spawnSync(desktopGame, ['--headless', ...args], { encoding: 'utf8' });
  assert.equal(run.status, 2, `${args.join(' ')}: ${run.stderr}`);
  return run.stderr.split('\n')[0].replace(/^vurmakline: /, '');
}

test('the address\'s options are read as the desktop reads them, and refused with its message at once', async () => {
  const cases = [
    { query: 'script=data:,0%20dump&dt=1e400', desktop: ['--dt', '1e400'] },
    { query: 'script=extra/ok.script&dt=1e300', desktop: ['--dt', '1e300'] },
    { query: 'script=extra/ok.script&dt=1e7', desktop: ['--dt', '1e7'] },
    { query: 'script=extra/ok.script&dt=nan', desktop: ['--dt', 'nan'] },
    { query: 'script=extra/ok.script&dt=0x1p-6', desktop: ['--dt', '0x1p-6'] },
    { query: 'script=extra/ok.script&width=100000', desktop: ['--screen', '100000x800'] },
    { query: 'script=extra/ok.script&height=1e7', desktop: ['--screen', '480x1e7'] },
    { query: 'script=extra/ok.script&width=10&height=10', desktop: ['--screen', '10x10'] },
    { query: 'script=extra/ok.script&seed=-1', desktop: ['--seed', '-1'] },
    { query: 'script=extra/ok.script&seed=18446744073709551616', desktop: ['--seed', '18446744073709551616'] },
    { query: 'script=extra/ok.script&network=maybe', desktop: ['--network', 'maybe'] },
    { query: 'script=extra/ok.script&lang=', desktop: ['--lang', ''] },
  ];
  for (const c of cases) {
    const answer = await scriptedAnswer(c.query);
    assert.equal(answer.text, `error: ${desktopSays(c.desktop)}`, c.query);
    assert.ok(answer.shown, `${c.query}: the message is on the page`);
  }
});

test('options at the edge of their range are taken, and a script up to the page\'s last frame runs', async () => {
  const cases = [
    { query: 'script=extra/ok.script&dt=0.0001&seed=18446744073709551615&width=64&height=16384&network=on', frame: 0 },
    { query: 'script=extra/ok.script&dt=1&seed=0&lang=Fran%C3%A7ais&network=off', frame: 0 },
    { query: 'script=extra/edge.script&dt=1', frame: 99999 },
  ];
  for (const c of cases) {
    const answer = await scriptedAnswer(c.query, 30000);
    assert.ok(!answer.text.startsWith('error:'), `${c.query}: ${answer.text}`);
    assert.equal(JSON.parse(answer.text.trim().split('\n').at(-1)).frame, c.frame, c.query);
    assert.ok(!answer.shown, `${c.query}: the dumps stay off the screen`);
  }
});

test('a script past the page\'s last frame is refused at once, naming its line', async () => {
  const answer = await scriptedAnswer('script=extra/long.script');
  assert.equal(answer.text, 'error: line 2: the page plays frames 0 to 99999, not 99999999 ' +
                            '(the desktop\'s headless mode plays up to 99999999)');
  assert.ok(answer.shown);
});

test('a script from anywhere but the game\'s own site is refused before it is fetched', async () => {
  const origin = new URL(front.url).origin;
  const cases = [
    { script: 'data:,0%20dump', name: 'data:,0 dump' },
    { script: encodeURIComponent(`${front.other}ok.script`), name: `${front.other}ok.script` },
    { script: encodeURIComponent(`//${new URL(front.other).host}/ok.script`), name: `//${new URL(front.other).host}/ok.script` },
    { script: encodeURIComponent(`blob:${origin}/6d1c3f0e-0000-4000-8000-000000000000`),
      name: `blob:${origin}/6d1c3f0e-0000-4000-8000-000000000000` },
    { script: encodeURIComponent('javascript:0'), name: 'javascript:0' },
  ];
  for (const c of cases) {
    const answer = await scriptedAnswer(`script=${c.script}`);
    const quoted = c.name.length > 60 ? `${c.name.slice(0, 60)}...` : c.name;
    assert.equal(answer.text, `error: the script: ${quoted} is not a file of the game's own site ` +
                              '(no data: or blob: address, no other site)', c.name);
    assert.ok(answer.shown, c.name);
  }
});

test('a script over the desktop\'s 64 MiB is refused, whether its size is said or only arrives', async () => {
  for (const name of ['said-oversize.script', 'oversize.script']) {
    const answer = await scriptedAnswer(`script=${name}`, 20000);
    assert.equal(answer.text, `error: the script: ${name} is larger than 64 MiB`, name);
    assert.ok(answer.shown, name);
  }
});

test('a script that never ends is given up after 10 s', async () => {
  const answer = await scriptedAnswer('script=endless.script', 30000);
  assert.equal(answer.text, 'error: the script: endless.script did not arrive within 10 s');
  assert.ok(answer.shown);
  assert.ok(answer.seconds >= 10 && answer.seconds < 20, `${answer.seconds} s`);
});

test('vkWeb.runScript refuses the values the address refuses, with the same messages', async () => {
  const page = await browser.newPage();
  await page.goto(`${front.url}?no-worker&script=extra/ok.script`);
  await page.waitForFunction(() => document.body.dataset.scripted === 'done');
  const cases = [
    { o: { dt: 1e300 }, desktop: ['--dt', '1e+300'] },
    { o: { dt: 0 }, desktop: ['--dt', '0'] },
    { o: { width: 1e7 }, desktop: ['--screen', '10000000x800'] },
    { o: { seed: 1.5 }, desktop: ['--seed', '1.5'] },
    { o: { network: 'maybe' }, desktop: ['--network', 'maybe'] },
  ];
  for (const c of cases) {
    const out = await page.evaluate((o) => vkWeb.runScript('0 dump\n', o), c.o);
    assert.equal(out, `error: ${desktopSays(c.desktop)}`, JSON.stringify(c.o));
    const shot = await page.evaluate((o) => vkWeb.runScriptWithShots('0 shot a\n', o).then((r) => r.dumps), c.o);
    assert.equal(shot, out, `with shots: ${JSON.stringify(c.o)}`);
  }
  // A refused value leaves nothing behind for the next run.
  const next = await page.evaluate(() => vkWeb.runScript('0 dump\n', { width: 480 }));
  assert.equal(JSON.parse(next).frame, 0, next);
  await page.close();
});

// The settings' text in localStorage is read whole, as the desktop reads its
// file: a NUL byte drops its line only, and the lines dropped are named once.
test('the stored settings are read whole, a NUL included, and the lines dropped are named once', async () => {
  const cases = [
    { text: 'tipCar=2\ncvetCar=3\0\nsoundOn=0\nmusicOn=0\n', kept: { tipCar: 2, soundOn: 0, musicOn: 0 },
      says: "line 2 'cvetCar=3\\x00' is not key=integer and is dropped" },
    { text: 'soundOn=0\ngarbage\n\nrecordDistance1=123\nbad line\n', kept: { soundOn: 0, recordDistance1: 123 },
      says: "line 2 'garbage' is not key=integer, nor is 1 more; both are dropped" },
  ];
  for (const c of cases) {
    const context = await phoneContext(browser);
    await context.addInitScript((text) => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('vurmakline.settings', text);
      }
    }, c.text);
    const page = await context.newPage();
    const said = [];
    page.on('console', (m) => said.push(m.text()));
    await page.goto(`${front.url}?no-worker&seed=7`);
    await firstFrame(page);
    const store = await page.evaluate(() => vkWeb.dump().store);
    for (const [key, value] of Object.entries(c.kept)) assert.equal(store[key], value, `${JSON.stringify(c.text)}: ${key}`);
    const named = said.filter((m) => m.includes('is not key=integer'));
    assert.deepEqual(named, [`settings: localStorage vurmakline.settings: ${c.says}`], JSON.stringify(c.text));
    // What is stored again keeps those values.
    const stored = await page.evaluate(() => localStorage.getItem('vurmakline.settings'));
    for (const [key, value] of Object.entries(c.kept))
      if (stored.includes(`${key}=`)) assert.match(stored, new RegExp(`^${key}=${value}$`, 'm'), stored);
    await context.close();
  }
});
