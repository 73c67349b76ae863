// What Playwright's own calls hide, through Chromium's DevTools protocol: a
// tab whose history starts at the game, fingers that stay down together, and
// looking into a page without the user gesture Playwright's evaluate grants.
import assert from 'node:assert/strict';

// A tab of `context` opened straight on `address`, as a phone opens a link
// in a new tab: its history is that one entry (a Playwright page starts at
// about:blank, an entry before whatever it goes to).
export async function freshTab(context, address) {
  const probe = await context.newPage();
  const cdp = await context.newCDPSession(probe);
  const { targetInfo } = await cdp.send('Target.getTargetInfo');
  await cdp.detach();
  const browserCdp = await context.browser().newBrowserCDPSession();
  const [page] = await Promise.all([
    context.waitForEvent('page'),
    browserCdp.send('Target.createTarget', { url: address, browserContextId: targetInfo.browserContextId }),
  ]);
  await browserCdp.detach();
  await probe.close();
  return page;
}

// Fingers on the page's touch screen: `down(id, x, y)`, `move(id, x, y)`
// and `up(id)` change one finger, the others staying where they are (CSS
// pixels); the browser makes its pointer and touch events of them.
export async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const on = new Map();
  // A finger lifted while others stay is one left out of a move.
  const change = (id, at) => {
    const added = at && !on.has(id);
    if (at) on.set(id, at);
    else on.delete(id);
    const touchPoints = [...on].map(([n, [x, y]]) => ({ id: n, x, y }));
    const type = on.size === 0 ? 'touchEnd' : added ? 'touchStart' : 'touchMove';
    return cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  return {
    down: (id, x, y) => change(id, [x, y]),
    move: (id, x, y) => change(id, [x, y]),
    up: (id) => change(id, null),
    tap: async (x, y) => {
      await change(99, [x, y]);
      await change(99, null);
    },
  };
}

// Evaluates `expression` in the page as a script of its own would run, with
// no user activation granted (awaiting a promise it gives).
export async function lookWithoutGesture(page) {
  const cdp = await page.context().newCDPSession(page);
  return async (expression) => {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true, userGesture: false,
    });
    assert.equal(exceptionDetails, undefined, `${expression}: ${exceptionDetails?.exception?.description}`);
    return result.value;
  };
}

// The pages `context` opens from now on shown as the installed game in its
// own window, display mode `mode` ('standalone', 'fullscreen'): through the
// browser's emulation (Emulation.setEmulatedMedia, applied once a page is
// there) and, where that does not take (Chromium 156 takes other media
// features there, not display-mode), through matchMedia, which answers for
// the display mode as an installed app's window does.
export async function installed(context, mode) {
  await context.addInitScript((shown) => {
    const real = window.matchMedia.bind(window);
    window.matchMedia = (query) => {
      const asked = /^\s*\(\s*display-mode\s*:\s*([a-z-]+)\s*\)\s*$/.exec(query);
      const answer = real(query);
      if (!asked || answer.matches === (asked[1] === shown)) return answer;
      return {
        matches: asked[1] === shown, media: answer.media, onchange: null,
        addEventListener() {}, removeEventListener() {}, addListener() {}, removeListener() {}, dispatchEvent: () => false,
      };
    };
  }, mode);
  return async (page) => {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'display-mode', value: mode }] });
    await cdp.detach();
    assert.equal(await page.evaluate((m) => matchMedia(`(display-mode: ${m})`).matches, mode), true, `display mode ${mode}`);
  };
}
