// What the game asks of the phone: the settings' storage, the language, the
// network, addresses to open; and what the page does for a phone around a
// run (the screen kept on, full screen, the buzz). Part of the page's layer (vk.js).
'use strict';

window.vkDevice = (function () {
  // The settings in localStorage, which may throw (private mode, quota).
  const store = {
    warned: false,
    warn(e) {
      if (this.warned) return;
      this.warned = true;
      console.warn(`vurmakline: the settings cannot be kept in this browser (${e && e.message}); ` +
                   'playing on, they last for this visit');
    },
    read(item) {
      try {
        return localStorage.getItem(item) || '';
      } catch (e) {
        this.warn(e);
        return null;
      }
    },
    write(item, text) {
      try {
        localStorage.setItem(item, text);
        return true;
      } catch (e) {
        this.warn(e);
        return false;
      }
    },
  };

  const device = {
    language: () => (navigator.languages && navigator.languages[0]) || navigator.language || '',
    online: () => navigator.onLine,
    open: (address) => { window.open(address, '_blank', 'noopener'); },
  };

  // What the page does for a phone around the game, from where the game
  // stands after each frame (src/app/web/phone_cues.h): the screen kept on
  // while a run plays, full screen asked for in a tab when START starts a
  // run, a buzz at a contact. Where the browser lacks or refuses any of it,
  // the game plays on without it.
  const PHASE = { none: 0, playing: 1, stopped: 2, over: 3 };
  // By what the frame gave the hand: a contact that wore the car, the wreck.
  const BUZZ = [null, 40, [200, 80, 400]];

  // The screen wake lock, held while it is wanted; a request still on its way
  // when it is no longer wanted lets go of what it gets.
  const awake = {
    lock: null,
    asking: false,
    wanted: false,
    want(on) {
      if (on === this.wanted) return;
      this.wanted = on;
      if (on) this.take();
      else this.drop();
    },
    take() {
      if (this.lock || this.asking || !navigator.wakeLock) return;
      this.asking = true;
      let asked;
      try {
        asked = Promise.resolve(navigator.wakeLock.request('screen'));
      } catch (e) {
        asked = Promise.reject(e);
      }
      asked.then((lock) => {
        this.asking = false;
        if (!this.wanted) {
          letGo(lock);
          return;
        }
        this.lock = lock;
        // The browser lets go by itself too (a hidden page, a low battery).
        lock.addEventListener?.('release', () => { if (this.lock === lock) this.lock = null; });
      }, () => { this.asking = false; });
    },
    drop() {
      const lock = this.lock;
      this.lock = null;
      if (lock) letGo(lock);
    },
  };
  function letGo(lock) {
    try {
      Promise.resolve(lock.release()).catch(() => {});
    } catch { /* let go already */ }
  }

  // Full screen, asked for once, by the frame that started the first run: it
  // follows the tap on START within the tap's user activation (the browsers
  // keep it for a second or more). An installed game is full screen already.
  let fullScreenAsked = false;
  function fullScreen() {
    if (fullScreenAsked) return;
    fullScreenAsked = true;
    const root = document.documentElement;
    if (!matchMedia('(display-mode: browser)').matches || document.fullscreenElement || !root.requestFullscreen) return;
    try {
      Promise.resolve(root.requestFullscreen({ navigationUI: 'hide' })).catch(() => {});
    } catch { /* refused: the tab stays as it is */ }
  }

  function buzz(felt) {
    if (!BUZZ[felt] || typeof navigator.vibrate !== 'function') return;
    try {
      navigator.vibrate(BUZZ[felt]);
    } catch { /* no buzz */ }
  }

  let lastPhase = PHASE.none;
  const phone = {
    afterFrame(phase, felt) {
      if (phase === PHASE.playing && lastPhase === PHASE.none) fullScreen();
      lastPhase = phase;
      awake.want(phase === PHASE.playing && !document.hidden);
      buzz(felt);
    },
    // A hidden page lets the screen go; the first frame back takes it again
    // when it comes back to a run playing.
    hidden() { awake.want(false); },
  };

  return { store, device, phone };
})();
