// What the peer pages (pixi_page.js, phaser_page.js) share: which frame the
// address asks for (the first menu frame, or `?busy` the busy run frame), the
// screen in the game's pixels, and the recorded calls (recorded_frames.mjs)
// turned into a library's terms: a sprite's centre, size, turn, mirroring and
// part of its picture; a label's lines, each at its place in the game's
// pixels with its font size, outline and colours.
'use strict';

window.peerFrame = (function () {
  const busy = new URLSearchParams(location.search).has('busy');
  const dpr = window.devicePixelRatio || 1;
  const width = Math.round(innerWidth * dpr), height = Math.round(innerHeight * dpr);
  const css = (c) => `rgba(${c >>> 24},${(c >>> 16) & 255},${(c >>> 8) & 255},${(c & 255) / 255})`;
  // DejaVu Sans Bold's ascent, in ems: from a line's baseline to the top of
  // the box a library lays its text in (which has room for half the
  // outline's width, the outline, on each side).
  const ASCENT = 0.928;

  function sprite(call, picture) {
    const [sx, sy, sw, sh] = call.source;
    const [dx, dy, dw, dh] = call.rect;
    return { x: dx + dw / 2, y: dy + dh / 2, width: dw, height: dh, angle: call.clockwise, alpha: call.alpha,
             flipX: call.flipX, flipY: call.flipY,
             part: [sx * picture.w, sy * picture.h, sw * picture.w, sh * picture.h],
             whole: sx === 0 && sy === 0 && sw === 1 && sh === 1 };
  }

  function labelLines(call) {
    const b = call.block;
    const [sx, sy, sw, sh] = call.source;
    const [dx, dy, dw, dh] = call.rect;
    const kx = dw / sw, ky = dh / sh;
    return b.placed.filter(([line]) => line).map(([text, x, baseline]) => ({
      text, x: dx + (x - b.outline - sx) * kx, y: dy + (baseline - b.size * ASCENT - b.outline - sy) * ky, scaleX: kx, scaleY: ky,
      size: b.size, outline: 2 * b.outline, colour: css(call.colour), outlineColour: css(call.outlineColour),
      changing: call.changing,
    }));
  }

  let frames = 0;
  return {
    busy, name: busy ? 'busy' : 'menu', width, height,
    // The canvas at the screen's pixels, shown at the viewport's size.
    fit: (canvas) => {
      const k = Math.min(innerWidth / width, innerHeight / height);
      canvas.style.width = `${(width * k).toFixed(2)}px`;
      canvas.style.height = `${(height * k).toFixed(2)}px`;
    },
    sprite, labelLines, css,
    // A fill's colour as a number and an alpha.
    fillOf: (c) => [c >>> 8, (c & 255) / 255],
    // A changing label's text in frame n: its last number is n.
    changed: (text, n) => text.replace(/\d+(?=\D*$)/, String(n)),
    // The first frame is drawn.
    shown: () => {
      for (const c of document.querySelectorAll('canvas')) c.style.visibility = 'visible';
      performance.mark('vk-first-frame');
      window.peerFrames = frames = 1;
      window.peerDone = true;
    },
    // A busy frame is drawn.
    counted: () => { window.peerFrames = ++frames; },
  };
})();
