// Text blocks in the game's font, as the desktop composes them: lines centred
// on each other, the text over its outline. Part of the page's layer (vk.js).
'use strict';

window.vkText = (function () {
  const FONT = 'VurmaklineText';
  // The game font's vertical metrics (DejaVu Sans Bold, units of its em of
  // 2048), as the desktop's font library reads them: the text block's lines
  // are stacked a line skip apart, the baseline an ascent below their top.
  const EM = 2048, ASCENT = 1901, DESCENT = 483, LINE_HEIGHT = 2384;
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

  // A block's metrics come from the font's own measures (no pixels are read
  // back), its pixels only when it is drawn; both are kept, the least
  // recently used let go first.
  const KEPT_BLOCKS = 256;
  const layouts = new Map();
  const surfaces = new Map();

  function kept(map, key, make) {
    let v = map.get(key);
    if (v !== undefined) {
      map.delete(key);
    } else {
      v = make();
      if (map.size >= KEPT_BLOCKS) map.delete(map.keys().next().value);
    }
    map.set(key, v);
    return v;
  }

  function fontMetrics(size) {
    return {
      ascent: Math.ceil((size * ASCENT) / EM),
      height: Math.ceil((size * ASCENT) / EM) + Math.ceil((size * DESCENT) / EM),
      skip: Math.ceil((size * LINE_HEIGHT) / EM),
    };
  }

  // What the font says of a run of text at a size, kept: a label whose text
  // changes in every frame (a distance) keeps most of its words and their
  // starts, and those are measured once. Looked up a dozen times a label,
  // the runs are let go all at once when there are too many.
  const KEPT_RUNS = 4096;
  const runs = new Map();
  function measured(text, size) {
    ctx.font = font(size);
    const m = ctx.measureText(text);
    return { width: m.width, left: m.actualBoundingBoxLeft, right: m.actualBoundingBoxRight,
             ascent: m.actualBoundingBoxAscent, descent: m.actualBoundingBoxDescent };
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

  // The ink of `text` drawn with its baseline's left end at (x, baseline),
  // grown by the outline, in whole pixels: [x0, y0, x1, y1].
  function inkOf(text, size, x, baseline, outline) {
    const m = run(text, size);
    return [Math.floor(x - m.left - outline), Math.floor(baseline - m.ascent - outline),
            Math.ceil(x + m.right + outline), Math.ceil(baseline + m.descent + outline)];
  }

  const asRect = (b, w, h) => {
    const x0 = Math.max(0, b[0]), y0 = Math.max(0, b[1]), x1 = Math.min(w, b[2]), y1 = Math.min(h, b[3]);
    return x1 > x0 && y1 > y0 ? [x0, y0, x1 - x0, y1 - y0] : [0, 0, 0, 0];
  };

  function layout(text, size, outline) {
    return kept(layouts, `${size}|${outline}|${text}`, () => {
      const fm = fontMetrics(size);
      const lines = text.split('\n');
      const widths = lines.map((l) => (l ? Math.ceil(run(l, size).width) : 0));
      const width = Math.max(0, ...widths.map((w) => (w ? w + 2 * outline : 0)));
      const height = (lines.length - 1) * fm.skip + fm.height + 2 * outline;
      const capHeight = Math.round(run('H', size).ascent);
      const m = { w: width, h: height, size, outline, ink: [0, 0, 0, 0], lines: [], placed: [] };
      let all = null;
      lines.forEach((line, i) => {
        const x = Math.floor((width - widths[i]) / 2);
        const baseline = i * fm.skip + outline + fm.ascent;
        const entry = { capTop: baseline - capHeight, baseline, words: [] };
        m.placed.push([line, x, baseline]);
        if (line && width > 0) {
          const ink = inkOf(line, size, x, baseline, outline);
          all = all ? [Math.min(all[0], ink[0]), Math.min(all[1], ink[1]), Math.max(all[2], ink[2]), Math.max(all[3], ink[3])] : ink;
          // Each word where the line puts it, between the spaces around it.
          for (let at = 0; at < line.length;) {
            if (line[at] === ' ') { ++at; continue; }
            let end = line.indexOf(' ', at);
            if (end < 0) end = line.length;
            const from = at > 0 ? run(line.slice(0, at), size).width : 0;
            entry.words.push(asRect(inkOf(line.slice(at, end), size, x + from, baseline, outline), width, height));
            at = end;
          }
        }
        m.lines.push(entry);
      });
      if (all) m.ink = asRect(all, width, height);
      return m;
    });
  }

  function compose(text, size, outline, colour, outlineColour) {
    const m = layout(text, size, outline);
    const surface = m.w === 0 ? null : kept(surfaces, `${size}|${outline}|${colour}|${outlineColour}|${text}`, () => {
      const c = document.createElement('canvas');
      c.width = m.w;
      c.height = m.h;
      // A block is small and drawn a few times: kept in memory, not in the GPU.
      const g = c.getContext('2d', { willReadFrequently: true });
      g.font = `${size}px ${FONT}`;
      g.lineJoin = 'round';
      for (const [line, x, baseline] of m.placed) {
        if (!line) continue;
        if (outline > 0) {
          g.strokeStyle = colourText(outlineColour);
          g.lineWidth = 2 * outline;
          g.strokeText(line, x, baseline);
        }
        g.fillStyle = colourText(colour);
        g.fillText(line, x, baseline);
      }
      return c;
    });
    return { surface, metrics: m };
  }

  // The game's measures of a label's block, and the block kept under the
  // game's number for it (`block` > 0) until the game lets it go: the
  // drawing calls name it by that number, and its text crosses once.
  const blocks = new Map();
  function measure(text, size, outline, out, capacity, block = 0) {
    const m = layout(text, size, outline);
    if (block > 0) blocks.set(block, m);
    const ints = [m.w, m.h, ...m.ink, m.lines.length];
    for (const line of m.lines) {
      ints.push(line.capTop, line.baseline, line.words.length);
      for (const w of line.words) ints.push(...w);
    }
    const n = Math.min(ints.length, capacity);
    Module.HEAP32.set(ints.slice(0, n), out >> 2);
    return n;
  }

  return {
    FONT, colourText, font, layout, compose, measure,
    // What the font says of a run of text (the tests hold it to the font's own measure).
    run,
    block: (number) => blocks.get(number),
    forget: (number) => blocks.delete(number),
    blocksKept: () => blocks.size,
  };
})();
