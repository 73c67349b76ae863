// What a WebKit session stands on: an X server of its own (Xvfb, on the
// display it picks itself) and WebKitGTK's WebDriver on a free port, which
// starts the MiniBrowser on that display. Each session has its own, so
// tests may run side by side.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, writeFileSync, rmSync, renameSync } from 'node:fs';
import { createServer } from 'node:net';
import http from 'node:http';
import { gunzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';

const DRIVER = process.env.WEBKIT_DRIVER || 'WebKitWebDriver';

// The MiniBrowser of the installed WebKitGTK (or $WEBKIT_MINIBROWSER).
export function findMiniBrowser() {
  if (process.env.WEBKIT_MINIBROWSER) return process.env.WEBKIT_MINIBROWSER;
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib', '/usr/libexec']) {
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const binary = path.join(lib, api, 'MiniBrowser');
      if (existsSync(binary)) return binary;
    }
  }
  throw new Error('no MiniBrowser: install Debian\'s webkit2gtk-driver (or set WEBKIT_MINIBROWSER)');
}

export function hasWebKit() {
  try {
    findMiniBrowser();
    execFileSync('sh', ['-c', `command -v ${DRIVER} && command -v Xvfb`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

// The MiniBrowser's toolbar would take the phone's width (it will not
// shrink below 447 px) and some of its height: its theme makes it a few
// pixels high, and the window is made that much taller than the page.
const THEME = '* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n';

// WebKitGTK takes the page's language from the C library's locale, which
// a machine may not have (a container has C alone): the locale is compiled
// once, from the system's sources, into a folder of the tests' own.
const LOCALES = path.join(os.tmpdir(), 'vk-webkit-locales');
function localeFolder(locale) {
  const have = execFileSync('locale', ['-a'], { encoding: 'utf8' }).split('\n').map((l) => l.toLowerCase());
  if (have.includes(`${locale}.utf8`.toLowerCase())) return null;
  const made = path.join(LOCALES, `${locale}.UTF-8`);
  if (!existsSync(made)) {
    mkdirSync(LOCALES, { recursive: true });
    const making = mkdtempSync(path.join(LOCALES, 'making-'));
    try {
      execFileSync('localedef', ['-i', locale, '-f', 'UTF-8', path.join(making, 'locale')], { stdio: 'ignore' });
      // Another run may have made it meanwhile: either copy will do.
      try { renameSync(path.join(making, 'locale'), made); } catch { /* made already */ }
    } catch {
      // No localedef or no source of the locale: the session says what the page has.
      return null;
    } finally {
      rmSync(making, { recursive: true, force: true });
    }
  }
  return LOCALES;
}

const freePort = () => new Promise((resolve, reject) => {
  const server = createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// Xvfb of w x h device pixels on the first free display: resolves with its
// number and the process.
function startX(w, h) {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${w}x${h}x24`, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let said = '', errors = '';
    x.stderr.on('data', (c) => { errors += c; });
    x.on('error', reject);
    x.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}: ${errors.trim().split('\n').slice(-3).join(' ')}`)));
    x.stdio[3].on('data', (c) => {
      said += c;
      if (said.includes('\n')) resolve({ display: `:${said.trim()}`, process: x });
    });
  });
}

async function driverUp(url, driver, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (driver.exitCode !== null) throw new Error(`${DRIVER} ended with ${driver.exitCode}`);
    try {
      const r = await fetch(`${url}/status`);
      if (r.ok) return;
    } catch { /* not yet listening */ }
    if (Date.now() > end) throw new Error(`${DRIVER} did not answer within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The path, on every origin, of the session's own script, which the proxy
// answers itself (also while offline) and puts ahead of the scripts of
// every page it passes: WebDriver has no scripts-before-load, and the page's
// policy takes no inline script, but one of its own origin.
export const SESSION_SCRIPT = '/vk-session-script.js';

// A page with the session's script ahead of its first script.
const withSessionScript = (html) => {
  const first = html.search(/<script\b/i);
  const tag = `<script src="${SESSION_SCRIPT}"></script>\n`;
  return first < 0 ? html : `${html.slice(0, first)}${tag}${html.slice(first)}`;
};

// The browser's way to the network: a proxy of the session's own, which
// passes each request on, or, while `offline`, drops it unanswered (the
// page's fetch fails as it does with no network). `script(offline)` is the
// text of the session's script. Resolves with { address, offline(on), stop() }.
export function startProxy({ script = () => '' } = {}) {
  let offline = false;
  const proxy = http.createServer((request, answer) => {
    const to = new URL(request.url);
    if (to.pathname === SESSION_SCRIPT) {
      answer.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8', 'Cache-Control': 'no-store' });
      answer.end(script(offline));
      return;
    }
    if (offline) {
      request.socket.destroy();
      return;
    }
    // Pages are asked for whole, so the one given back carries the script.
    const headers = { ...request.headers };
    delete headers['if-none-match'];
    delete headers['if-modified-since'];
    const onward = http.request({ host: to.hostname, port: to.port, path: `${to.pathname}${to.search}`,
                                  method: request.method, headers }, (reply) => {
      if (!/^text\/html/.test(reply.headers['content-type'] || '')) {
        answer.writeHead(reply.statusCode, reply.headers);
        reply.pipe(answer);
        return;
      }
      const parts = [];
      reply.on('data', (c) => parts.push(c));
      reply.on('end', () => {
        const body = Buffer.concat(parts);
        const { etag, 'last-modified': _, 'content-encoding': packed, ...kept } = reply.headers;
        const text = (packed === 'gzip' ? gunzipSync(body) : body).toString('utf8');
        const page = Buffer.from(withSessionScript(text));
        answer.writeHead(reply.statusCode, { ...kept, 'content-length': page.length });
        answer.end(page);
      });
    });
    onward.on('error', () => request.socket.destroy());
    request.pipe(onward);
  });
  return new Promise((resolve, reject) => {
    proxy.on('error', reject);
    proxy.listen(0, '127.0.0.1', () => resolve({
      address: `http://127.0.0.1:${proxy.address().port}`,
      offline: (on) => { offline = on; },
      stop: () => { proxy.closeAllConnections(); proxy.close(); },
    }));
  });
}

// An X server and a driver for a page of `phone` (CSS pixels) at the whole
// `scale`, the page's language `language`: { url, display, stop() }.
export async function startDriver({ width, height, scale, language }) {
  const home = mkdtempSync(path.join(os.tmpdir(), 'vk-webkit-'));
  mkdirSync(path.join(home, 'config/gtk-3.0'), { recursive: true });
  writeFileSync(path.join(home, 'config/gtk-3.0/gtk.css'), THEME);
  // Room below the page for the toolbar's few pixels.
  const x = await startX(width * scale, (height + 64) * scale);
  const port = await freePort();
  const locale = language.replace('-', '_');
  const env = {
    ...process.env, DISPLAY: x.display, GDK_SCALE: String(scale), GDK_BACKEND: 'x11',
    // A profile of its own: no storage, cache or settings shared with another run.
    HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'), XDG_RUNTIME_DIR: home,
    LANGUAGE: locale, LANG: `${locale}.UTF-8`, LC_ALL: `${locale}.UTF-8`,
    // No sound card here: the page's Web Audio runs without one.
    GST_AUDIO_SINK: 'fakesink',
  };
  delete env.WAYLAND_DISPLAY;
  const locales = localeFolder(locale);
  if (locales) env.LOCPATH = locales;
  const driver = spawn(DRIVER, [`--port=${port}`], { env, stdio: 'ignore', detached: true });
  const url = `http://127.0.0.1:${port}`;
  let stopped = false;
  const stop = () => {
    if (stopped) return;
    stopped = true;
    process.off('exit', stop);
    // The driver's group: the driver and the browsers it started.
    try { process.kill(-driver.pid, 'SIGTERM'); } catch { /* gone */ }
    x.process.kill();
    rmSync(home, { recursive: true, force: true });
  };
  process.once('exit', stop);
  try {
    await driverUp(url, driver);
  } catch (e) {
    stop();
    throw e;
  }
  return { url, display: x.display, stop };
}
