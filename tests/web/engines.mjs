// One way to drive the browser game in each engine a phone runs it in:
// Chromium (playwright-core, as the other tests), Firefox (puppeteer-core over
// WebDriver BiDi, Debian's firefox-esr) and WebKit (engine_webkit.mjs:
// WebKitGTK's MiniBrowser through WebKitWebDriver). A test written against the
// session below runs in all three:
//
//   const s = await openEngine('firefox', { phone: PHONES.small, language: 'ru-RU', init: [fn, arg] });
//   s.engine, s.hasTouch                  which engine; whether pointer() touches
//   s.ratio                              the page's device pixel ratio (WebKit's is whole)
//   await s.goto(url); s.reload(); s.back()   back: the history's Back
//   await s.evaluate(fn, arg)            fn(arg) in the page (a promise awaited), its value
//                                        through JSON; no user activation is granted
//   await s.waitFor(fn, arg, { timeout })   until fn(arg) is truthy; that value
//   await s.pointer('down' | 'move' | 'up', x, y)   CSS pixels of the viewport
//   await s.key('down' | 'up', 'ArrowLeft')
//   await s.screenshot()                 the viewport's PNG, at the device pixel ratio
//   await s.setOffline(true)
//   s.messages                           'TYPE: text' of each console line and
//                                        'pageerror: message' of each page error
//   await s.close()                      fails for what the page's policy refused
//
// `init`: a function and its argument run in every document before the
// page's scripts. A missing browser fails with the command that installs it.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { launch, phoneContext, PHONES, isPolicyReport } from './browser.mjs';
import { dispatched } from './cdp.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

// What each engine lacks of what the page uses where a phone has it
// (FEATURES: a probe in the page for each); the page plays on without each
// (web/vk_device.js, vk_screen.js, vk_sound.js), which engines_play.test.mjs
// holds each engine to.
export const FEATURES = {
  vibrate: () => typeof navigator.vibrate === 'function',
  wakeLock: () => Boolean(navigator.wakeLock && typeof navigator.wakeLock.request === 'function'),
  fullscreen: () => typeof document.documentElement.requestFullscreen === 'function',
  orientationLock: () => Boolean(screen.orientation && typeof screen.orientation.lock === 'function'),
  userActivation: () => Boolean(navigator.userActivation),
};
export const LACKS = {
  chromium: [],
  // Firefox has no vibration outside Android; its orientation lock is there
  // and refuses (it locks only on Android, in full screen).
  firefox: ['vibrate'],
  // WebKitGTK has no vibration, as an iPhone's WebKit has none, and no
  // screen.orientation at all (the page keeps its portrait area itself).
  webkit: ['vibrate', 'orientationLock'],
};


// VK_ENGINES=firefox (or a comma-separated list) runs those engines' tests alone.
export const enginesToRun = () => {
  const asked = (process.env.VK_ENGINES || '').split(',').map((e) => e.trim()).filter(Boolean);
  const unknown = asked.filter((e) => !ENGINES.includes(e));
  if (unknown.length) throw new Error(`VK_ENGINES names ${unknown.join(', ')}: the engines are ${ENGINES.join(', ')}`);
  return asked.length ? ENGINES.filter((e) => asked.includes(e)) : ENGINES;
};

// How each engine's browser is installed, named when it is missing.
export const INSTALL = {
  chromium: 'apt-get install chromium (or set CHROMIUM to a Chromium)',
  firefox: 'apt-get install firefox-esr (or set FIREFOX to a Firefox)',
  webkit: 'apt-get install webkit2gtk-driver xvfb (or set WEBKIT_DRIVER to a WebKitWebDriver)',
  pulseaudio: 'apt-get install pulseaudio',
};

// The expression that runs `fn(arg)` in a page and answers its value as JSON
// text, which every driver hands back as it is.
export const callText = (fn, arg) =>
  `Promise.resolve((${fn})(${JSON.stringify(arg ?? null)})).then((v) => JSON.stringify(v === undefined ? null : v))`;

// Gathers what the page says about its policy into `messages` as a console
// error, as Chromium's own report is, in engines that have no such line.
export function reportPolicy() {
  addEventListener('securitypolicyviolation', (e) => {
    console.error(`Content-Security-Policy violation: ${e.effectiveDirective} refused ${e.blockedURI || 'inline'}` +
                  ` (${e.sourceFile || location.href}:${e.lineNumber})`);
  });
}

// Polls `evaluate(fn, arg)` until it is truthy; fails naming fn once
// `timeout` ms have gone by.
export function pollFor(evaluate) {
  return async (fn, arg, { timeout = 30000 } = {}) => {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > end) throw new Error(`not within ${timeout / 1000} s: ${String(fn).slice(0, 200)}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
}

async function openChromium({ phone = PHONES.tall, language = 'en-GB', init = null }) {
  const browser = await launch();
  const context = await phoneContext(browser, phone, { locale: language });
  if (init) await context.addInitScript(...init);
  const page = await context.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  const evaluate = async (fn, arg) => {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
      expression: callText(fn, arg), returnByValue: true, awaitPromise: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return JSON.parse(result.value);
  };
  const touch = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' };
  let last = [0, 0];
  return {
    engine: 'chromium', hasTouch: true, ratio: phone.ratio, messages, evaluate, waitFor: pollFor(evaluate),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    back: () => page.goBack({ waitUntil: 'commit' }),
    // A finger, waited for until the page has its pointer event (Chromium may
    // hold a move back until its next frame).
    pointer: (type, x = last[0], y = last[1]) => {
      last = [x, y];
      const points = type === 'up' ? [] : [{ x, y }];
      return dispatched(cdp, `pointer${type}`, () => cdp.send('Input.dispatchTouchEvent', { type: touch[type], touchPoints: points }));
    },
    key: (type, key) => (type === 'down' ? page.keyboard.down(key) : page.keyboard.up(key)),
    screenshot: () => page.screenshot(),
    // Playwright's offline and, for the page's later documents, this
    // session's too: Chromium takes a reloaded document's network from every
    // session attached to it.
    setOffline: async (on) => {
      await context.setOffline(on);
      await cdp.send('Network.emulateNetworkConditions', { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    },
    close: async () => {
      try {
        await context.close();
      } finally {
        await browser.close();
      }
    },
  };
}

// Firefox's Web Audio plays only into a sound server: with none (a machine
// with no sound card) its AudioContext never leaves 'suspended'. A server of
// our own with one silent output is started for the process's Firefox
// sessions (unless PULSE_SERVER names one) and stopped as the process ends.
let soundServer = null;
function silentSoundServer() {
  if (process.env.PULSE_SERVER) return Promise.resolve(process.env.PULSE_SERVER);
  if (soundServer) return soundServer;
  soundServer = new Promise((resolve, reject) => {
    try {
      execFileSync('sh', ['-c', 'command -v pulseaudio'], { stdio: 'ignore' });
    } catch {
      reject(new Error(`no pulseaudio for Firefox's sound: ${INSTALL.pulseaudio}`));
      return;
    }
    const dir = mkdtempSync(path.join(os.tmpdir(), 'vk-sound-'));
    const socket = path.join(dir, 'native');
    const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--log-target=stderr',
      '-L', 'module-null-sink', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
    { env: { ...process.env, XDG_RUNTIME_DIR: dir, HOME: dir }, stdio: ['ignore', 'ignore', 'pipe'] });
    // The server must not keep the tests' process alive.
    server.unref();
    server.stderr.unref();
    let said = '';
    server.stderr.on('data', (chunk) => { said += chunk; });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`pulseaudio ended with ${code}: ${said.slice(-500)}`)));
    process.on('exit', () => {
      server.kill();
      rmSync(dir, { recursive: true, force: true });
    });
    const end = Date.now() + 10000;
    const look = () => {
      if (existsSync(socket)) resolve(`unix:${socket}`);
      else if (Date.now() > end) reject(new Error(`pulseaudio made no socket within 10 s: ${said.slice(-500)}`));
      else setTimeout(look, 50);
    };
    look();
  });
  return soundServer;
}

async function openFirefox({ phone = PHONES.tall, language = 'en-GB', init = null }) {
  const executablePath = process.env.FIREFOX || '/usr/bin/firefox-esr';
  if (!existsSync(executablePath)) throw new Error(`no Firefox at ${executablePath}: ${INSTALL.firefox}`);
  const sound = await silentSoundServer();
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath, headless: true,
    // The window and the headless screen of the phone's size: a capture is
    // cut to the screen, and a page laid out before the viewport's emulation
    // takes hold would be laid out for the window.
    args: [`--width=${phone.width}`, `--height=${phone.height}`],
    env: { ...process.env, MOZ_HEADLESS_WIDTH: String(phone.width), MOZ_HEADLESS_HEIGHT: String(phone.height), PULSE_SERVER: sound },
    extraPrefsFirefox: {
      'intl.accept_languages': language,
      // Let the page's sound wait for the player's first input, as a phone's
      // browser does.
      'media.autoplay.default': 1,
    },
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument(reportPolicy);
    if (init) await page.evaluateOnNewDocument(...init);
    const messages = [];
    page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));
    // Puppeteer's own evaluate grants the call a user activation, which would
    // let the page's sound start without the player; its frame's realm
    // evaluates without.
    const evaluate = async (fn, arg) => {
      const realm = page.mainFrame().realms.default.realm;
      const answer = await realm.evaluate(callText(fn, arg), true, { resultOwnership: 'none', userActivation: false });
      if (answer.type === 'exception') throw new Error(`in the page: ${answer.exceptionDetails.text}`);
      return JSON.parse(answer.result.value);
    };
    const context = page.mainFrame().browsingContext;
    let last = [0, 0];
    const pointer = {
      down: (x, y) => page.touchscreen.touchStart(x, y),
      move: (x, y) => page.touchscreen.touchMove(x, y),
      up: () => page.touchscreen.touchEnd(),
    };
    return {
      engine: 'firefox', hasTouch: true, ratio: phone.ratio, messages, evaluate, waitFor: pollFor(evaluate),
      goto: (url) => page.goto(url),
      reload: () => page.reload(),
      // The history's own step back: a page that stays (the game's held
      // entry) starts no navigation for goBack to wait on.
      back: () => context.traverseHistory(-1),
      pointer: (type, x = last[0], y = last[1]) => {
        last = [x, y];
        return pointer[type](x, y);
      },
      key: (type, key) => (type === 'down' ? page.keyboard.down(key) : page.keyboard.up(key)),
      // Firefox's capture is of its window unless clipped to the viewport.
      screenshot: async () => Buffer.from(await page.screenshot({ clip: { x: 0, y: 0, width: phone.width, height: phone.height } })),
      setOffline: (on) => page.setOfflineMode(on),
      close: async () => {
        await browser.close();
        const refused = messages.filter(isPolicyReport);
        if (refused.length) throw new Error(`the page's policy refused:\n${refused.join('\n')}`);
      },
    };
  } catch (e) {
    await browser.close();
    throw e;
  }
}

async function openWebKitEngine({ phone = PHONES.tall, ...options }) {
  let adapter;
  try {
    adapter = await import('./engine_webkit.mjs');
  } catch (e) {
    throw new Error(`no WebKit driver layer (tests/web/engine_webkit.mjs): ${e.message}`);
  }
  return adapter.openWebKit({ phone, ...options });
}

const OPEN = { chromium: openChromium, firefox: openFirefox, webkit: openWebKitEngine };

export async function openEngine(name, options = {}) {
  if (!OPEN[name]) throw new Error(`no engine ${name}: the engines are ${ENGINES.join(', ')}`);
  try {
    return await OPEN[name](options);
  } catch (e) {
    // A browser or driver that would not start is named with its install command.
    if (/ENOENT|Failed to launch|^no (Chromium|Firefox)\b/.test(e.message) && !e.message.includes(INSTALL[name]))
      e.message += `\n(${name}: ${INSTALL[name]})`;
    throw e;
  }
}
