// A new build for a player who has the game installed. The page asks the
// server which build its worker's file names (one small answer, at every
// online start and whenever the page is shown again); when it is another
// than the installed one, the worker of that build is registered under an
// address that names it (sw.js?build=...), fetches the new build whole and
// takes over. The page then loads the new build once the menu shows (at
// once, or when the run in play is over), its settings stored first. Part of
// the page's layer (vk.js).
//
// A new address rather than registration.update(): Chromium holds a page's
// update() for about a minute after the page's start while the page draws
// every frame, and runs a registration at once.
'use strict';

window.vkUpdate = (function () {
  const WORKER = 'sw.js';
  const BUILD = /^const BUILD = "([0-9a-f]+)";$/m;
  // How often the page looks whether the menu shows, once a new build waits.
  const MENU_POLL_MS = 250;

  // The build a worker's address names; '' for one that names none.
  const buildOf = (worker) => (worker ? new URL(worker.scriptURL).searchParams.get('build') || '' : '');

  // The build the server has now, as its worker's file names it; null when
  // the server cannot be reached (offline) or the file names none.
  async function served() {
    // Offline the question would only fail (and the browser log it).
    if (navigator.onLine === false) return null;
    try {
      const response = await fetch(WORKER, { cache: 'no-store' });
      if (!response.ok) return null;
      const m = BUILD.exec(await response.text());
      return m ? m[1] : null;
    } catch (e) {
      return null;
    }
  }

  // Registers the server's build when it is not the newest one the browser
  // holds. Resolves true when it did.
  async function check() {
    const build = await served();
    if (!build) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    const newest = registration && (registration.installing || registration.waiting || registration.active);
    if (newest && buildOf(newest) === build) return false;
    await navigator.serviceWorker.register(`${WORKER}?build=${build}`, { updateViaCache: 'none' });
    return true;
  }

  const state = { stale: false, reloading: false };

  // The menu shows and nothing is being played: the page's settings are
  // stored (the hidden page's path: a pending save served) and the page loads
  // again, from the new build.
  function reloadAtMenu() {
    if (state.reloading) return;
    const shows = window.vkWeb && vkWeb.state.game && !vkWeb.state.quit && Module._vk_menu_shows() === 1;
    if (!shows) {
      setTimeout(reloadAtMenu, MENU_POLL_MS);
      return;
    }
    state.reloading = true;
    Module._vk_focus(0);
    location.reload();
  }

  // A page that had a worker when it started runs the build that worker
  // held: a worker taking over later brings a newer build. (On a first
  // visit the first worker takes over the page that it came with.)
  function watch() {
    let controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (controlled && !state.stale) {
        state.stale = true;
        reloadAtMenu();
      }
      controlled = true;
    });
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) check().catch(() => {});
    });
  }

  // The page's start: keeps the build for offline starts, and looks for a
  // newer one.
  function keep() {
    watch();
    return check();
  }

  return { keep, check, state };
})();
