// The game's font on the page: runs of text measured for the game's wasm,
// which composes the text blocks (src/platform/text_layout.h), and the blocks
// it composed drawn: each line's outline, then its text, where it is handed.
// Part of the page's layer (vk.js).
'use strict';

window.vkText = (function () {
  const FONT = 'VurmaklineText';
  // Measuring needs a context of its own, never the screen's.
  const ctx = document.createElement('canvas').getContext('2d');
  // A frame draws the same few colours and sizes again and again: their CSS
  // text is made once.
  const colourTexts = new Map();
  const colourText = (c) => {
    let text = colourTexts.get(c);
    if (text === undefined) {
      if (colourTexts.size >= 4096) colourTexts.clear();
      text = `rgba(${c >>> 24},${(c >>> 16) & 255},${(c >>> 8) & 255},${(c & 255) / 255})`;
      colourTexts.set(c, text);
    }
    return text;
  };
  const fonts = [];
  const font = (size) => fonts[size] || (fonts[size] = `${size}px ${FONT}`);

  // What the font says of a run of text at a size, kept: a label whose text
  // changes in every frame (a distance) keeps most of its words and their
  // starts, and those are measured once. Looked up a dozen times a label,
  // the runs are let go all at once when there are too many.
  const KEPT_RUNS = 4096;
  const runs = new Map();
  function measured(text, size) {
    ctx.font = font(size);
    const m = ctx.measureText(text);
    const r = { width: m.width, left: m.actualBoundingBoxLeft, right: m.actualBoundingBoxRight,
                ascent: m.actualBoundingBoxAscent, descent: m.actualBoundingBoxDescent };
    if (!measuresInkSides()) inkSides(text, size, r);
    return r;
  }

  // WebKit (WebKitGTK's, at least) answers a run's actualBoundingBoxLeft
  // and Right with its advance, 0 and its width, not with where its ink
  // is: a digit's drawn rectangle would take in its side bearings. Where
  // the canvas answers so, the run's ink is looked for in its pixels.
  let sidesOfInk = null;
  function measuresInkSides() {
    if (sidesOfInk === null) {
      ctx.font = font(100);
      const m = ctx.measureText('H');
      // A capital H stands inside its advance, a side bearing each side.
      sidesOfInk = m.actualBoundingBoxLeft + m.actualBoundingBoxRight < m.width - 1;
    }
    return sidesOfInk;
  }
  let inkCtx = null;
  // Sets r.left and r.right (from the pen, as the canvas's measure has them)
  // from the columns the run's fill inks, drawn with room all around it.
  function inkSides(text, size, r) {
    if (!inkCtx) inkCtx = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
    const room = Math.ceil(size / 2) + 2;
    const w = Math.ceil(r.width) + 2 * room, above = Math.ceil(r.ascent) + room, h = above + Math.ceil(r.descent) + room;
    const c = inkCtx.canvas;
    if (c.width < w || c.height < h) {
      c.width = Math.max(c.width, w);
      c.height = Math.max(c.height, h);
    }
    inkCtx.clearRect(0, 0, w, h);
    inkCtx.font = font(size);
    inkCtx.fillStyle = '#000';
    inkCtx.fillText(text, room, above);
    const pixels = inkCtx.getImageData(0, 0, w, h).data;
    let first = w, last = -1;
    for (let y = 0; y < h; ++y) {
      const row = y * w * 4 + 3;
      for (let x = 0; x < first; ++x) if (pixels[row + 4 * x]) { first = x; break; }
      for (let x = w - 1; x > last; --x) if (pixels[row + 4 * x]) { last = x; break; }
    }
    if (last < 0) {
      r.left = 0;
      r.right = 0;
    } else {
      r.left = room - first;
      r.right = last + 1 - room;
    }
  }
  function run(text, size) {
    const key = `${size}|${text}`;
    let r = runs.get(key);
    if (r === undefined) {
      r = composed(text, size) || measured(text, size);
      if (runs.size >= KEPT_RUNS) runs.clear();
      runs.set(key, r);
    }
    return r;
  }

  // Asking the font for a new run costs more than a tenth of a millisecond,
  // and a changing number makes a new run in every frame. Where the font
  // sets a run's characters one after another (no kerning, no ligature
  // between any two of them), its measures follow from the characters'
  // own: each pair is asked of the font once, and a pair the font sets
  // otherwise than the two characters apart has its runs asked whole.
  //
  // Kept by size, then by character code (a pair's: both codes in one number).
  const glyphs = new Map();
  const pairs = new Map();
  const bySize = (map, size) => {
    let m = map.get(size);
    if (m === undefined) map.set(size, (m = new Map()));
    return m;
  };
  function glyph(code, size, kept = bySize(glyphs, size)) {
    let g = kept.get(code);
    if (g === undefined) {
      g = measured(String.fromCharCode(code), size);
      g.inked = g.left + g.right > 0 && g.ascent + g.descent > 0;
      kept.set(code, g);
    }
    return g;
  }
  // Characters the font sets alone: those of one code unit below the
  // combining marks, and Cyrillic's (which the game's Russian texts use).
  const simple = (c) => c < 0x300 || (c >= 0x400 && c < 0x530);
  function placed(codes, size) {
    const kept = bySize(glyphs, size);
    const r = { width: 0, left: -Infinity, right: -Infinity, ascent: -Infinity, descent: -Infinity };
    let x = 0, inked = false;
    for (const code of codes) {
      const g = glyph(code, size, kept);
      if (g.inked) {
        inked = true;
        r.left = Math.max(r.left, g.left - x);
        r.right = Math.max(r.right, x + g.right);
        r.ascent = Math.max(r.ascent, g.ascent);
        r.descent = Math.max(r.descent, g.descent);
      }
      x += g.width;
    }
    r.width = x;
    return inked ? r : null;
  }
  const near = (a, b) => Math.abs(a - b) < 1e-3;
  const KEPT_PAIRS = 1 << 16;
  function setApart(a, b, size, kept) {
    const key = a * 0x10000 + b;
    let apart = kept.get(key);
    if (apart === undefined) {
      const whole = measured(String.fromCharCode(a, b), size), parts = placed([a, b], size);
      // Two spaces have no ink to compare, only their widths.
      apart = parts === null ? near(whole.width, glyph(a, size).width + glyph(b, size).width)
        : near(whole.width, parts.width) && near(whole.left, parts.left) && near(whole.right, parts.right) &&
          near(whole.ascent, parts.ascent) && near(whole.descent, parts.descent);
      if (kept.size >= KEPT_PAIRS) kept.clear();
      kept.set(key, apart);
    }
    return apart;
  }
  function composed(text, size) {
    if (text.length < 2) return null;
    const codes = new Array(text.length);
    for (let i = 0; i < text.length; ++i) {
      codes[i] = text.charCodeAt(i);
      if (!simple(codes[i])) return null;
    }
    const kept = bySize(pairs, size);
    for (let i = 1; i < codes.length; ++i) if (!setApart(codes[i - 1], codes[i], size, kept)) return null;
    return placed(codes, size);
  }

  // A block as the game composed it: its lines, each with the pen's start
  // and baseline (`places`, two numbers a line), in w x h pixels.
  const blockOf = (text, size, outline, w, h, places) => ({
    w, h, size, outline, placed: text.split('\n').map((line, i) => [line, places[2 * i], places[2 * i + 1]]),
  });

  // The lines of block `b` drawn on `g`, outline first, in the given colours.
  function drawLines(g, b, colour, outlineColour) {
    g.font = font(b.size);
    g.lineJoin = 'round';
    g.lineWidth = 2 * b.outline;
    g.strokeStyle = colourText(outlineColour);
    g.fillStyle = colourText(colour);
    for (const [line, x, baseline] of b.placed) {
      if (!line) continue;
      if (b.outline > 0) g.strokeText(line, x, baseline);
      g.fillText(line, x, baseline);
    }
  }

  // A block drawn on a canvas of its own (words drawn into a picture), kept
  // by what it shows, the least recently used let go first.
  const KEPT_SURFACES = 256;
  const surfaces = new Map();
  function surface(b, colour, outlineColour) {
    const key = `${b.size}|${b.outline}|${colour}|${outlineColour}|${b.w}x${b.h}|${b.placed.flat().join('|')}`;
    let c = surfaces.get(key);
    if (c !== undefined) {
      surfaces.delete(key);
    } else {
      c = document.createElement('canvas');
      c.width = b.w;
      c.height = b.h;
      // A block is small and drawn a few times: kept in memory, not in the GPU.
      drawLines(c.getContext('2d', { willReadFrequently: true }), b, colour, outlineColour);
      if (surfaces.size >= KEPT_SURFACES) surfaces.delete(surfaces.keys().next().value);
    }
    surfaces.set(key, c);
    return c;
  }

  // The labels' blocks the game composed, under its number for each until it
  // lets them go: the drawing calls name them by that number, and their text
  // crosses once.
  const blocks = new Map();

  return {
    FONT, colourText, font, drawLines, surface,
    // What the font says of a run of text (the game's wasm composes with it;
    // the tests hold it to the font's own measure).
    run,
    // The sides of a run's ink as the page finds them in its pixels where
    // the canvas does not say (the tests hold them to Chromium's measure).
    inkSidesOf(text, size) {
      ctx.font = font(size);
      const m = ctx.measureText(text);
      const r = { width: m.width, ascent: m.actualBoundingBoxAscent, descent: m.actualBoundingBoxDescent };
      inkSides(text, size, r);
      return [r.left, r.right];
    },
    keepBlock: (number, text, size, outline, w, h, places) => blocks.set(number, blockOf(text, size, outline, w, h, places)),
    block: (number) => blocks.get(number),
    forget: (number) => blocks.delete(number),
    blocksKept: () => blocks.size,
  };
})();
