// The renderer's drawing calls on the page's canvas: the pictures of
// vk_pictures.js, the labels in the game's font (vk_text.js), fills and
// lines. Part of the page's layer (vk.js).
'use strict';

window.vkDraw = (function () {
  const BACKGROUND = '#3C3F44';
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  let missing = 0;
  // While set, the picture drawing calls of the frames drawn are kept in it
  // (the benchmark's floor replays them).
  let recording = null;

  // Drawing calls from the game's renderer.
  function begin(w, h) {
    missing = 0;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BACKGROUND;
    ctx.fillRect(0, 0, w, h);
  }

  function draw(index, sx, sy, sw, sh, dx, dy, dw, dh, clockwise, alpha, flipX, flipY) {
    const a = vkPictures.request(index);
    if (!a.bitmap) {
      if (!a.broken) ++missing;
      return;
    }
    const b = a.bitmap;
    if (recording) recording.push([b, sx, sy, sw, sh, dx, dy, dw, dh, clockwise, alpha, flipX, flipY]);
    drawBitmap(ctx, b, sx, sy, sw, sh, dx, dy, dw, dh, clockwise, alpha, flipX, flipY);
  }

  // One picture: the part of `b` at sx ... sh (fractions of it) onto the
  // rectangle dx ... dh, mirrored first, then turned clockwise about its
  // centre, as the desktop draws it.
  function drawBitmap(g, b, sx, sy, sw, sh, dx, dy, dw, dh, clockwise, alpha, flipX, flipY) {
    g.globalAlpha = alpha;
    if (clockwise === 0 && !flipX && !flipY) {
      g.drawImage(b, sx * b.width, sy * b.height, sw * b.width, sh * b.height, dx, dy, dw, dh);
    } else {
      g.setTransform(1, 0, 0, 1, dx + dw / 2, dy + dh / 2);
      g.rotate((clockwise * Math.PI) / 180);
      g.scale(flipX ? -1 : 1, flipY ? -1 : 1);
      g.drawImage(b, sx * b.width, sy * b.height, sw * b.width, sh * b.height, -dw / 2, -dh / 2, dw, dh);
      g.setTransform(1, 0, 0, 1, 0, 0);
    }
    g.globalAlpha = 1;
  }

  // A label's text is drawn straight onto the screen: the part of its block
  // the layout chose (sx ... sh), onto its rectangle (dx ... dh), so that a
  // label whose text changes in every frame makes nothing to keep.
  function label(text, size, outline, colour, outlineColour, sx, sy, sw, sh, dx, dy, dw, dh) {
    const m = vkText.layout(text, size, outline);
    if (m.w === 0 || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const kx = dw / sw, ky = dh / sh;
    ctx.save();
    ctx.beginPath();
    ctx.rect(dx, dy, dw, dh);
    ctx.clip();
    ctx.setTransform(kx, 0, 0, ky, dx - sx * kx, dy - sy * ky);
    ctx.font = vkText.font(size);
    ctx.lineJoin = 'round';
    ctx.lineWidth = 2 * outline;
    ctx.strokeStyle = vkText.colourText(outlineColour);
    ctx.fillStyle = vkText.colourText(colour);
    for (const [line, x, baseline] of m.placed) {
      if (!line) continue;
      if (outline > 0) ctx.strokeText(line, x, baseline);
      ctx.fillText(line, x, baseline);
    }
    ctx.restore();
  }

  function fill(x, y, w, h, colour) {
    ctx.fillStyle = vkText.colourText(colour);
    ctx.fillRect(x, y, w, h);
  }

  // A one-pixel line between two points, as the overlays draw their marks.
  function line(x0, y0, x1, y1, colour) {
    ctx.strokeStyle = vkText.colourText(colour);
    ctx.lineWidth = 1;
    ctx.beginPath();
    ctx.moveTo(x0, y0 - 0.5);
    ctx.lineTo(x1, y1 - 0.5);
    ctx.stroke();
  }

  return {
    canvas, ctx, begin, draw, drawBitmap, label, fill, line,
    // Frames drawn since begin() that met a picture not ready yet.
    missing: () => missing,
    // While on, the picture drawing calls of the frames drawn are kept (the
    // benchmark's floor replays them); off, they are handed back.
    record: (on) => { const calls = recording; recording = on ? [] : null; return calls; },
  };
})();
