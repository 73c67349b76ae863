// Where the game lies on the page: inside the safe area (the body's padding
// is the env(safe-area-inset-*) of a phone's cut-out, rounded corners and
// home bar), no wider than the 480 x 800 shape the game is laid out for,
// centred, with the menu's blue around it, as the desktop's window shows a
// landscape screen. Full screen asks for portrait. Part of the page's layer
// (vk.js).
'use strict';

window.vkScreen = (function () {
  // The safe area in CSS pixels: the window less the insets.
  function area() {
    const s = getComputedStyle(document.body);
    const w = innerWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
    const h = innerHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);
    return [Math.max(1, w), Math.max(1, h)];
  }

  // The game's screen in device pixels: the safe area's height, and its
  // width up to 480 / 800 of that (sdl_window.cpp's gameScreen).
  function wanted() {
    const dpr = window.devicePixelRatio || 1;
    const [w, h] = area();
    const high = Math.max(1, Math.round(h * dpr));
    return [Math.max(1, Math.min(Math.round(w * dpr), Math.round((high * 480) / 800))), high];
  }

  // The canvas of w x h pixels shown as large as fits the safe area (the
  // body centres it there): from a resize to the next frame it keeps the
  // game's last shape.
  function fit(canvas, w, h) {
    const [areaW, areaH] = area();
    const k = Math.min(areaW / w, areaH / h);
    canvas.style.width = `${(w * k).toFixed(2)}px`;
    canvas.style.height = `${(h * k).toFixed(2)}px`;
  }

  // In full screen the page asks for portrait, where the browser allows it
  // (an installed game has the manifest's); a refusal changes nothing.
  function lockPortrait() {
    const o = screen.orientation;
    if (!document.fullscreenElement || !o || typeof o.lock !== 'function') return;
    try {
      o.lock('portrait').catch(() => {});
    } catch { /* refused outright */ }
  }
  document.addEventListener('fullscreenchange', lockPortrait);

  return { area, wanted, fit };
})();
