// What the browser build's tests, screenshots and benchmark share: Debian's
// Chromium found on PATH (or $CHROMIUM), driven by playwright-core, and the
// site served by scripts/web_serve.py on a free port.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.VK_WEB_SITE || path.join(repo, 'build/web/site');

// The phones the game is tested as, in CSS pixels and device pixel ratio.
export const PHONES = {
  tall: { width: 412, height: 915, ratio: 2.625 },
  small: { width: 360, height: 800, ratio: 3 },
};

// The game's screen in device pixels for a safe area of w x h CSS pixels at
// `ratio`, as the page lays it out (web/vk_screen.js): the area's height, and
// its width up to the 480 x 800 shape's, as the desktop's window does.
export function gameScreen(w, h, ratio) {
  const high = Math.round(h * ratio);
  return [Math.min(Math.round(w * ratio), Math.round((high * 480) / 800)), high];
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium, or set CHROMIUM to its path)');
}

export async function launch() {
  // Without the background services, Chromium keeps trying a closed network.
  // Sound waits for the page's first user activation, as on a phone (with
  // user-gesture-required this Chromium lets Web Audio start at once).
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--autoplay-policy=document-user-activation-required'];
  // Chromium refuses to start as root inside its sandbox; our players are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return watchPolicy(await chromium.launch({ executablePath: findChromium(), headless: true, args }));
}

// The page runs under its Content-Security-Policy in every test: whatever
// it refuses (the page's securitypolicyviolation event, or Chromium's console
// line) fails the test that closes the context, and the browser's close
// fails for what no context's close reported.
export const isPolicyReport = (text) => /Content.Security.Policy/i.test(text);

function watchPolicy(browser) {
  const unreported = [];
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (...options) => {
    const context = await newContext(...options);
    const seen = [];
    await context.addInitScript(() => {
      addEventListener('securitypolicyviolation', (e) => {
        console.error(`Content-Security-Policy violation: ${e.effectiveDirective} refused ${e.blockedURI || 'inline'}` +
                      ` (${e.sourceFile || location.href}:${e.lineNumber})`);
      });
    });
    context.on('console', (m) => {
      if (m.type() === 'error' && isPolicyReport(m.text()) && !seen.includes(m.text())) {
        seen.push(m.text());
        unreported.push(m.text());
      }
    });
    const close = context.close.bind(context);
    context.close = async (...args) => {
      await close(...args);
      if (seen.length === 0) return;
      for (const text of seen) unreported.splice(unreported.indexOf(text), 1);
      throw new Error(`the page's policy refused:\n${seen.join('\n')}`);
    };
    return context;
  };
  const closeBrowser = browser.close.bind(browser);
  browser.close = async (...args) => {
    await closeBrowser(...args);
    if (unreported.length) throw new Error(`the page's policy refused:\n${unreported.join('\n')}`);
  };
  return browser;
}

// Serves the site (and `extra`, under /extra/; `log`: the answers' log);
// resolves with its address and a stop().
export function serve(extra, { root = site, log } = {}) {
  // The site, or copies of it one folder down.
  const page = (folder) => existsSync(path.join(folder, 'index.html'));
  if (!page(root) && !readdirSync(root).some((d) => page(path.join(root, d))))
    throw new Error(`no site at ${root}: bash scripts/web.sh --build-only`);
  const args = [path.join(repo, 'scripts/web_serve.py'), '--port', '0'];
  if (extra) args.push('--extra', extra);
  if (log) args.push('--log', log);
  args.push(root);
  const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`web_serve.py ended with ${code}`)));
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /serving (http:\/\/\S+)/.exec(text);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
  });
}

export async function phoneContext(browser, phone = PHONES.tall, options = {}) {
  return browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.ratio,
    isMobile: true,
    hasTouch: true,
    ...options,
  });
}

// Resolves once the first frame of the game is on the canvas.
// The live game's state dump.
export const dump = (page) => page.evaluate(() => vkWeb.dump());

// Reads the live game's dump until `check` holds of it, and answers that
// dump; fails naming `what` once `timeout` ms have gone by.
export async function until(page, what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(page);
    if (check(d)) return d;
    if (Date.now() > end) throw new Error(`${what}: not within ${timeout / 1000} s (frame ${d.frame})`);
    await page.waitForTimeout(50);
  }
}

export async function firstFrame(page) {
  await page.waitForFunction(() => window.vkWeb && window.vkWeb.state.first, null, { timeout: 30000 });
}

// A phone's page of the game at `address`, its first frame up, and the
// errors the page throws or logs from then on gathered in `errors`.
export async function gamePage(browser, address) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(address);
  await firstFrame(page);
  return { context, page, errors };
}

// A browser and a server of the site shared by the tests of a file: pass the
// file's `before` and `after`; the fields are set once `before` has run.
export function sharedBrowser(before, after) {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}
