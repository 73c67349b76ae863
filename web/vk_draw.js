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
  // (the game's number for it, vk_text.js) the layout chose (sx ... sh), onto
  // its rectangle (dx ... dh), so that a label whose text changes in every
  // frame makes nothing to keep. The font is set before the state is saved:
  // while it stays the same, setting it again costs nothing.
  function label(block, colour, outlineColour, sx, sy, sw, sh, dx, dy, dw, dh) {
    const m = vkText.block(block);
    if (!m || m.w === 0 || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const kx = dw / sw, ky = dh / sh;
    ctx.font = vkText.font(m.size);
    ctx.save();
    ctx.beginPath();
    ctx.rect(dx, dy, dw, dh);
    ctx.clip();
    ctx.setTransform(kx, 0, 0, ky, dx - sx * kx, dy - sy * ky);
    ctx.lineJoin = 'round';
    ctx.lineWidth = 2 * m.outline;
    ctx.strokeStyle = vkText.colourText(outlineColour);
    ctx.fillStyle = vkText.colourText(colour);
    for (const [line, x, baseline] of m.placed) {
      if (!line) continue;
      if (m.outline > 0) ctx.strokeText(line, x, baseline);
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

  // A frame's calls as the game's renderer lists them (web_draw_list.h):
  // `count` records of 13 slots at `address` in the wasm's memory, read as
  // floats (`f`) or as unsigned integers (`u`): the kind, then the call's
  // values. A picture drawn for the first time may have the memory grow
  // under the loop; the list stays where it is, and is read anew there.
  const STRIDE = 13;
  function drawList(address, count) {
    let u = null, f = null;
    for (let p = 0; p < count * STRIDE; p += STRIDE) {
      if (u === null || u.buffer !== Module.HEAPU8.buffer) {
        u = new Uint32Array(Module.HEAPU8.buffer, address, count * STRIDE);
        f = new Float32Array(Module.HEAPU8.buffer, address, count * STRIDE);
      }
      switch (u[p]) {
        case 0: begin(f[p + 1], f[p + 2]); break;
        case 1:
          draw(u[p + 1], f[p + 2], f[p + 3], f[p + 4], f[p + 5], f[p + 6], f[p + 7], f[p + 8], f[p + 9], f[p + 10],
               f[p + 11], u[p + 12] & 1, (u[p + 12] >> 1) & 1);
          break;
        case 2:
          label(u[p + 1], u[p + 2], u[p + 3], f[p + 4], f[p + 5], f[p + 6], f[p + 7], f[p + 8], f[p + 9], f[p + 10],
                f[p + 11]);
          break;
        case 3: fill(f[p + 1], f[p + 2], f[p + 3], f[p + 4], u[p + 5]); break;
        case 4: line(f[p + 1], f[p + 2], f[p + 3], f[p + 4], u[p + 5]); break;
        default: break;
      }
    }
  }

  return {
    canvas, drawBitmap, drawList,
    // Frames drawn since begin() that met a picture not ready yet.
    missing: () => missing,
    // While on, the picture drawing calls of the frames drawn are kept (the
    // benchmark's floor replays them); off, they are handed back.
    record: (on) => { const calls = recording; recording = on ? [] : null; return calls; },
  };
})();
