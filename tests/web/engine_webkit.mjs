// The game's page in WebKit: WebKitGTK's MiniBrowser driven over classic
// WebDriver (plain HTTP), each session on an X server and a driver of its
// own (webkit_driver.mjs).
//
// What differs from the Chromium tests' phones:
// - No touch: WebDriver's mouse pointer stands for the finger.
// - The pixel ratio is GTK's window scale, a whole number: a phone's
//   fractional ratio (2.625) is taken up to the next (3); `ratio` says
//   which the page has.
// - The network: WebDriver has no network conditions, so the browser goes
//   through a proxy of the session's own, and setOffline(true) has it drop
//   every request (the page's fetches fail; a service worker answers what
//   it keeps). navigator.onLine and the online/offline events are the
//   page's as it stands: a stand-in set by setOffline, and by the session's
//   script in each page loaded while offline (WebKit's own stays true).
// - The console: the automation's browser keeps its console lines to
//   itself, so a hook of the session's own in the page gathers them (and
//   the errors it throws, and what the page's policy refuses); each call
//   into the page brings them over into `messages`, as "type: text".
// - `init` and the hook run before the page's scripts from a script the
//   session's proxy serves and puts into every page (webkit_driver.mjs).
import { startDriver, startProxy, findMiniBrowser, hasWebKit } from './webkit_driver.mjs';
import { reportPolicy } from './engines.mjs';
import { isPolicyReport } from './browser.mjs';

// The hook: console calls and the page's errors, kept until the session
// fetches them. A function's text, run in the page.
function hearPage() {
  if (window.vkHeard) return;
  const heard = window.vkHeard = [];
  for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
    const real = console[type].bind(console);
    console[type] = (...parts) => {
      heard.push(`${type}: ${parts.map(String).join(' ')}`);
      real(...parts);
    };
  }
  addEventListener('error', (e) => heard.push(`pageerror: ${e.message}`));
  addEventListener('unhandledrejection', (e) => heard.push(`pageerror: ${(e.reason && e.reason.message) || e.reason}`));
}

// WebDriver's key codes for the keys the game's tests press.
const KEYS = {
  Enter: '\uE007', Escape: '\uE00C', Shift: '\uE008', Backspace: '\uE003', Tab: '\uE004', ' ': ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

// The onLine stand-in, for a page loaded while the proxy drops requests.
function standOffline() {
  Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => false });
}

// The session's script: the hook, then `init` ([fn, arg]) as the other
// engines run it.
const sessionScript = (init) => (offline) => [hearPage, reportPolicy, ...(offline ? [standOffline] : [])]
  .map((fn) => `(${fn})();`)
  .concat(init ? [`(${init[0]})(${JSON.stringify(init[1] ?? null)});`] : [])
  .join('\n');

export async function openWebKit({ phone, language = 'en-US', args = [], init = null } = {}) {
  if (!phone) throw new Error('openWebKit: no phone');
  if (!hasWebKit()) throw new Error('no WebKitGTK driver, MiniBrowser or Xvfb here: apt-get install webkit2gtk-driver xvfb (or bash scripts/setup.sh)');
  const ratio = Math.ceil(phone.ratio - 1e-9);
  const proxy = await startProxy({ script: sessionScript(init) });
  let driver;
  try {
    driver = await startDriver({ width: phone.width, height: phone.height, scale: ratio, language });
  } catch (e) {
    proxy.stop();
    throw e;
  }
  const stopAll = () => {
    driver.stop();
    proxy.stop();
  };
  const messages = [];

  const call = async (method, where, body) => {
    const r = await fetch(`${driver.url}${where}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await r.json();
    if (!r.ok || (answer.value && answer.value.error)) {
      const v = answer.value || {};
      throw new Error(`WebDriver ${method} ${where}: ${v.error || r.status}: ${v.message || ''}`);
    }
    return answer.value;
  };

  let id;
  try {
    ({ sessionId: id } = await call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': {
            binary: findMiniBrowser(),
            args: ['--automation', `--proxy=${proxy.address}`, '--ignore-host=', ...args],
          },
        },
      },
    }));
  } catch (e) {
    stopAll();
    throw e;
  }
  const at = (where) => `/session/${id}${where}`;

  // The window is the page plus the toolbar (as high as the theme leaves it).
  try {
    await call('POST', at('/window/rect'), { x: 0, y: 0, width: phone.width, height: phone.height });
    const [innerW, innerH] = await call('POST', at('/execute/sync'), { script: 'return [innerWidth, innerHeight]', args: [] });
    await call('POST', at('/window/rect'), { x: 0, y: 0, width: 2 * phone.width - innerW, height: 2 * phone.height - innerH });
    const [w, h, given] = await call('POST', at('/execute/sync'), { script: 'return [innerWidth, innerHeight, navigator.language]', args: [] });
    if (w !== phone.width || h !== phone.height) throw new Error(`WebKit: the page is ${w} x ${h} CSS pixels, not ${phone.width} x ${phone.height}`);
    if (given.toLowerCase() !== language.toLowerCase())
      throw new Error(`WebKit: the page's language is ${given}, not ${language} (no locale ${language.replace('-', '_')}.UTF-8 here, nor localedef to make it)`);
  } catch (e) {
    await call('DELETE', at('')).catch(() => {});
    stopAll();
    throw e;
  }

  // `fn` run in the page with `arg`; a promise it gives is awaited.
  const evaluate = async (fn, arg) => {
    const script = `const done = arguments[arguments.length - 1];
      (${hearPage})();
      const heard = () => vkHeard.splice(0);
      Promise.resolve().then(() => (${fn})(arguments[0])).then(
        (v) => done({ value: v === undefined ? null : JSON.parse(JSON.stringify(v)), heard: heard() }),
        (e) => done({ thrown: e && e.stack ? String(e) + ' ' + e.stack : String(e), heard: heard() }));`;
    const answer = await call('POST', at('/execute/async'), { script, args: [arg === undefined ? null : arg] });
    messages.push(...answer.heard);
    if ('thrown' in answer) throw new Error(`in WebKit's page: ${answer.thrown}`);
    return answer.value;
  };
  // A navigation: what the page said before it is fetched, and the hook set
  // in the page it comes to.
  const navigate = async (method, where, body) => {
    await evaluate(() => null).catch(() => {});
    await call(method, at(where), body);
    await evaluate(() => null);
  };

  // The mouse stays one input source through the session, so its buttons
  // and place carry from one call to the next.
  const act = (actions) => call('POST', at('/actions'), { actions: [actions] });
  // WebDriver refuses a place off the viewport, where a finger drawn past
  // the screen's edge would stay at that edge.
  const inside = (v, size) => Math.min(Math.max(Math.round(v), 0), size - 1);
  let last = [0, 0];
  const pointer = (type, x = last[0], y = last[1]) => {
    last = [x, y];
    const move = { type: 'pointerMove', origin: 'viewport', x: inside(x, phone.width), y: inside(y, phone.height), duration: 0 };
    const steps = { down: [move, { type: 'pointerDown', button: 0 }], move: [move], up: [move, { type: 'pointerUp', button: 0 }] }[type];
    if (!steps) throw new Error(`pointer: no ${type}`);
    return act({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps });
  };
  const key = (type, name) => {
    const value = KEYS[name] || name;
    const steps = { down: [{ type: 'keyDown', value }], up: [{ type: 'keyUp', value }],
                    press: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }[type];
    if (!steps) throw new Error(`key: no ${type}`);
    return act({ type: 'key', id: 'keys', actions: steps });
  };

  let closed = false;
  return {
    engine: 'webkit', hasTouch: false, ratio, messages,
    goto: (url) => navigate('POST', '/url', { url }),
    reload: () => navigate('POST', '/refresh', {}),
    back: () => navigate('POST', '/back', {}),
    evaluate,
    async waitFor(fn, arg, { timeout = 30000 } = {}) {
      const end = Date.now() + timeout;
      for (;;) {
        const v = await evaluate(fn, arg);
        if (v) return v;
        if (Date.now() > end) throw new Error(`WebKit: ${String(fn).slice(0, 120)} did not hold within ${timeout / 1000} s`);
        await new Promise((r) => setTimeout(r, 50));
      }
    },
    pointer, key,
    screenshot: async () => Buffer.from(await call('GET', at('/screenshot')), 'base64'),
    async setOffline(on) {
      proxy.offline(on);
      await evaluate((off) => {
        Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => !off });
        dispatchEvent(new Event(off ? 'offline' : 'online'));
      }, on);
    },
    async close() {
      if (closed) return;
      closed = true;
      try {
        await evaluate(() => null).catch(() => {});
        await call('DELETE', at(''));
      } finally {
        stopAll();
      }
      const refused = messages.filter(isPolicyReport);
      if (refused.length) throw new Error(`the page's policy refused:\n${refused.join('\n')}`);
    },
  };
}
