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

// Evaluates `expression` in the page through `cdp` with no user gesture;
// its value (awaited when it is a promise).
async function evaluate(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  assert.equal(exceptionDetails, undefined, `${expression}: ${exceptionDetails?.exception?.description}`);
  return result.value;
}

// Runs `send` (an input event sent through `cdp`) and resolves once the page
// has seen the `type` event it makes: Chromium may hold a touch's move back
// until its next frame, after the protocol call has returned.
export async function dispatched(cdp, type, send) {
  await evaluate(cdp, `void (window.vkTestNext = new Promise((seen) => addEventListener('${type}', seen, { once: true, capture: true })))`);
  await send();
  const late = `the page saw no ${type} within 2 s`;
  assert.equal(await evaluate(cdp, `Promise.race([vkTestNext.then(() => ''), new Promise((r) => setTimeout(() => r('${late}'), 2000))])`), '');
}

// Fingers on the page's touch screen: `down(id, x, y)`, `move(id, x, y)`
// and `up(id)` change one finger, the others staying where they are (CSS
// pixels); the browser makes its pointer and touch events of them. Each
// event names only the finger that changes: Chromium lifts the fingers a
// touchEnd names (all of them when it names none).
export async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const on = new Map();
  const send = (type, id, seen) => {
    const [x, y] = on.get(id);
    return dispatched(cdp, seen, () => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [{ id, x, y }] }));
  };
  const hand = {
    down: (id, x, y) => {
      on.set(id, [x, y]);
      return send('touchStart', id, 'pointerdown');
    },
    move: (id, x, y) => {
      on.set(id, [x, y]);
      return send('touchMove', id, 'pointermove');
    },
    up: async (id) => {
      await send('touchEnd', id, 'pointerup');
      on.delete(id);
    },
    tap: async (x, y) => {
      await hand.down(99, x, y);
      await hand.up(99);
    },
  };
  return hand;
}

// Evaluates `expression` in the page as a script of its own would run, with
// no user activation granted (awaiting a promise it gives).
export async function lookWithoutGesture(page) {
  const cdp = await page.context().newCDPSession(page);
  return (expression) => evaluate(cdp, expression);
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
