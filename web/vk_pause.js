// The pause button over the canvas, for phones without a Back button: it is
// the back key, held while a finger is on it, so the game's own rules say
// what it does (the stop dialog in a run, nothing once the car is wrecked).
// The game says after each frame whether it shows and where
// (vk_pause_button, app/web/pause_button.h). Part of the page's layer (vk.js).
'use strict';

window.vkPause = (function () {
  const button = document.getElementById('pause');
  const picture = button.querySelector('img');
  let finger = null;
  let shownAt = '';

  button.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    if (finger !== null) return;
    finger = e.pointerId;
    Module._vk_back(1);
    try {
      button.setPointerCapture(e.pointerId);
    } catch { /* a pointer already gone: its up comes here or not at all */ }
  });
  const lift = (e) => {
    if (finger === null || (e && e.pointerId !== finger)) return;
    finger = null;
    Module._vk_back(0);
  };
  // Hidden under the finger (the stop dialog opened), it loses the capture.
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(type, lift);
  button.addEventListener('contextmenu', (e) => e.preventDefault());

  // After a frame: the button where the game has it on the canvas, in CSS
  // pixels; the page is touched only when that changed. Its picture is
  // fetched once the first frame is up, before any run.
  function place(canvas, firstUp) {
    if (firstUp && !picture.getAttribute('src')) picture.src = 'pause.svg';
    const p = Module._vk_pause_button() >> 2;
    const [shown, x, y, w, h] = Module.HEAP32.subarray(p, p + 5);
    let at = '';
    if (shown) {
      const r = canvas.getBoundingClientRect();
      const k = r.width / canvas.width;
      at = [r.left + x * k, r.top + y * k, w * k, h * k].map((v) => `${v.toFixed(2)}px`).join(' ');
    }
    if (at === shownAt) return;
    shownAt = at;
    button.hidden = !shown;
    if (!shown) {
      lift();  // whatever becomes of the finger, the back key is let go
      return;
    }
    const [left, top, width, height] = at.split(' ');
    Object.assign(button.style, { left, top, width, height });
  }

  return { place };
})();
