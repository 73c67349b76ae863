// The page's layer between the browser and the game (vurmakline.wasm): the
// canvas at the device's pixel ratio, pictures rasterised by the browser,
// labels in the game's font, touch and the Back key, Web Audio, the settings
// in localStorage, and the frame clock. The game calls it as `vkWeb`.
'use strict';

(function () {
  const FONT = 'VurmaklineText';
  // The game font's vertical metrics (DejaVu Sans Bold, units of its em of
  // 2048), as the desktop's font library reads them: the text block's lines
  // are stacked a line skip apart, the baseline an ascent below their top.
  const EM = 2048, ASCENT = 1901, DESCENT = 483, LINE_HEIGHT = 2384;
  const BACKGROUND = '#3C3F44';
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });

  const colourText = (c) => `rgba(${c >>> 24},${(c >>> 16) & 255},${(c >>> 8) & 255},${(c & 255) / 255})`;
  const cString = (ptr) => Module.UTF8ToString(ptr);

  // ---- Text blocks: lines centred on each other, the text over its outline.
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

  // The ink of `text` drawn with its baseline's left end at (x, baseline),
  // grown by the outline, in whole pixels: [x0, y0, x1, y1].
  function inkOf(g, text, x, baseline, outline) {
    const m = g.measureText(text);
    return [Math.floor(x - m.actualBoundingBoxLeft - outline), Math.floor(baseline - m.actualBoundingBoxAscent - outline),
            Math.ceil(x + m.actualBoundingBoxRight + outline), Math.ceil(baseline + m.actualBoundingBoxDescent + outline)];
  }

  const asRect = (b, w, h) => {
    const x0 = Math.max(0, b[0]), y0 = Math.max(0, b[1]), x1 = Math.min(w, b[2]), y1 = Math.min(h, b[3]);
    return x1 > x0 && y1 > y0 ? [x0, y0, x1 - x0, y1 - y0] : [0, 0, 0, 0];
  };

  function layout(text, size, outline) {
    return kept(layouts, `${size}|${outline}|${text}`, () => {
      const fm = fontMetrics(size);
      ctx.font = `${size}px ${FONT}`;
      const lines = text.split('\n');
      const widths = lines.map((l) => (l ? Math.ceil(ctx.measureText(l).width) : 0));
      const width = Math.max(0, ...widths.map((w) => (w ? w + 2 * outline : 0)));
      const height = (lines.length - 1) * fm.skip + fm.height + 2 * outline;
      const capHeight = Math.round(ctx.measureText('H').actualBoundingBoxAscent);
      const m = { w: width, h: height, ink: [0, 0, 0, 0], lines: [], placed: [] };
      let all = null;
      lines.forEach((line, i) => {
        const x = Math.floor((width - widths[i]) / 2);
        const baseline = i * fm.skip + outline + fm.ascent;
        const entry = { capTop: baseline - capHeight, baseline, words: [] };
        m.placed.push([line, x, baseline]);
        if (line && width > 0) {
          const ink = inkOf(ctx, line, x, baseline, outline);
          all = all ? [Math.min(all[0], ink[0]), Math.min(all[1], ink[1]), Math.max(all[2], ink[2]), Math.max(all[3], ink[3])] : ink;
          // Each word where the line puts it, between the spaces around it.
          for (let at = 0; at < line.length;) {
            if (line[at] === ' ') { ++at; continue; }
            let end = line.indexOf(' ', at);
            if (end < 0) end = line.length;
            const from = at > 0 ? ctx.measureText(line.slice(0, at)).width : 0;
            entry.words.push(asRect(inkOf(ctx, line.slice(at, end), x + from, baseline, outline), width, height));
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

  function measure(text, size, outline, out, capacity) {
    const m = layout(text, size, outline);
    const ints = [m.w, m.h, ...m.ink, m.lines.length];
    for (const line of m.lines) {
      ints.push(line.capTop, line.baseline, line.words.length);
      for (const w of line.words) ints.push(...w);
    }
    const n = Math.min(ints.length, capacity);
    Module.HEAP32.set(ints.slice(0, n), out >> 2);
    return n;
  }

  // ---- Pictures: SVG rasterised by the browser at the pixels the screen
  // needs, with their words drawn in the game's font.
  const art = [];
  let missing = 0;
  // While set, the picture drawing calls of the frames drawn are kept in it
  // (the benchmark's floor replays them).
  let recording = null;

  function drawWords(g, words) {
    for (const w of words) {
      const block = compose(w.text, w.size, w.outline, packColour(w.colour), packColour(w.outlineColour));
      const [ix, iy, iw, ih] = block.metrics.ink;
      if (!block.surface || iw === 0) continue;
      const [bx, by, bw, bh] = w.box;
      const sw = iw * w.scale[0], sh = ih * w.scale[1];
      const fit = Math.min(1, bw / sw, bh / sh);
      const tw = Math.max(1, Math.round(sw * fit)), th = Math.max(1, Math.round(sh * fit));
      g.drawImage(block.surface, ix, iy, iw, ih, Math.round(bx + (bw - tw) / 2), Math.round(by + (bh - th) / 2), tw, th);
    }
  }

  const packColour = (c) => (((c[0] << 24) | (c[1] << 16) | (c[2] << 8) | c[3]) >>> 0);

  async function rasterise(index) {
    const svg = cString(Module._vk_art_svg(index));
    const w = Module._vk_art_width(index), h = Module._vk_art_height(index);
    const words = JSON.parse(cString(Module._vk_art_words(index)));
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    try {
      const image = new Image(w, h);
      image.src = url;
      await image.decode();
      const surface = document.createElement('canvas');
      surface.width = w;
      surface.height = h;
      const g = surface.getContext('2d');
      g.drawImage(image, 0, 0, w, h);
      drawWords(g, words);
      return surface;
    } finally {
      URL.revokeObjectURL(url);
    }
  }

  // Rasters are kept in the browser's cache storage by their key, so a later
  // visit reads pixels instead of rasterising; an entry that does not decode
  // to the size it should have is rasterised anew, never drawn. Where the
  // storage cannot be had, every visit rasterises.
  const RASTERS = 'vk-rasters';
  let rasterStore = null;
  const rasterCache = () => {
    if (!rasterStore) rasterStore = ('caches' in window ? caches.open(RASTERS) : Promise.reject(new Error('none'))).catch(() => null);
    return rasterStore;
  };
  const rasterAddress = (key) => `${location.pathname}rasters/${key}.png`;

  async function keptRaster(index, key) {
    const store = await rasterCache();
    if (!store || !key) return null;
    try {
      const hit = await store.match(rasterAddress(key));
      if (!hit) return null;
      const bitmap = await createImageBitmap(await hit.blob());
      if (bitmap.width === Module._vk_art_width(index) && bitmap.height === Module._vk_art_height(index)) return bitmap;
    } catch (e) { /* damaged: made again */ }
    return null;
  }

  async function keepRaster(key, surface) {
    const store = await rasterCache();
    if (!store || !key) return;
    const blob = await new Promise((resolve) => surface.toBlob(resolve, 'image/png'));
    if (blob) await store.put(rasterAddress(key), new Response(blob, { headers: { 'Content-Type': 'image/png' } })).catch(() => {});
  }

  // Once every picture of a start is there, rasters of other pictures or
  // screen sizes are let go.
  async function forgetOtherRasters() {
    const store = await rasterCache();
    if (!store) return;
    const wanted = new Set(art.map((a) => a && a.key).filter(Boolean).map(rasterAddress));
    for (const request of await store.keys())
      if (!wanted.has(new URL(request.url).pathname)) store.delete(request);
  }

  function request(index) {
    let a = art[index];
    if (!a) {
      const key = cString(Module._vk_art_key(index));
      a = art[index] = { bitmap: null, broken: false, key };
      a.ready = keptRaster(index, key)
        .then((kept) => kept || rasterise(index).then((surface) => { keepRaster(key, surface); return surface; }))
        .then(
          (bitmap) => { a.bitmap = bitmap; },
          (e) => {
            a.broken = true;
            console.error(`vurmakline: missing or broken asset: picture ${index}: ${e}`);
          });
    }
    return a;
  }

  // Once the first frame is up, the rest follows behind the game.
  function rasteriseRest() {
    const count = Module._vk_art_count();
    let next = 0;
    const step = () => {
      while (next < count && art[next]) ++next;
      if (next >= count) {
        Promise.all(art.map((a) => a.ready)).then(() => {
          started.allArt = started.layouts;
          forgetOtherRasters();
        });
        return;
      }
      request(next).ready.then(() => setTimeout(step, 0));
    };
    step();
  }

  // ---- Drawing calls from the game's renderer.
  function begin(w, h) {
    missing = 0;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BACKGROUND;
    ctx.fillRect(0, 0, w, h);
  }

  function draw(index, sx, sy, sw, sh, dx, dy, dw, dh, clockwise, alpha, flipX, flipY) {
    const a = request(index);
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
    const m = layout(text, size, outline);
    if (m.w === 0 || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const kx = dw / sw, ky = dh / sh;
    ctx.save();
    ctx.beginPath();
    ctx.rect(dx, dy, dw, dh);
    ctx.clip();
    ctx.setTransform(kx, 0, 0, ky, dx - sx * kx, dy - sy * ky);
    ctx.font = `${size}px ${FONT}`;
    ctx.lineJoin = 'round';
    ctx.lineWidth = 2 * outline;
    ctx.strokeStyle = colourText(outlineColour);
    ctx.fillStyle = colourText(colour);
    for (const [line, x, baseline] of m.placed) {
      if (!line) continue;
      if (outline > 0) ctx.strokeText(line, x, baseline);
      ctx.fillText(line, x, baseline);
    }
    ctx.restore();
  }

  function fill(x, y, w, h, colour) {
    ctx.fillStyle = colourText(colour);
    ctx.fillRect(x, y, w, h);
  }

  // Yellow and dark diagonal stripes: the demonstration ads' mark.
  function stripes(x, y, w, h) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.fillStyle = '#1B1D22';
    ctx.fillRect(x, y, w, h);
    ctx.fillStyle = '#F4B400';
    const step = Math.max(8, h * 2);
    for (let x0 = x - h; x0 < x + w; x0 += step) {
      ctx.beginPath();
      ctx.moveTo(x0, y + h);
      ctx.lineTo(x0 + step / 2, y + h);
      ctx.lineTo(x0 + step / 2 + h, y);
      ctx.lineTo(x0 + h, y);
      ctx.fill();
    }
    ctx.restore();
  }

  // ---- Sound: Web Audio, started at the first touch as browsers require.
  const audio = {
    context: null,
    paths: [],
    buffers: [],
    voices: new Map(),
    paused: false,
    clip(id, path) { this.paths[id] = path; },
    open() {
      if (this.context) return;
      try {
        this.context = new AudioContext();
      } catch (e) {
        console.warn(`vurmakline: no sound (${e.message}); playing without sound`);
      }
    },
    decodeAll() {
      if (!this.context) return;
      this.paths.forEach((path, id) => {
        const bytes = Module.FS.readFile(path);
        this.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)).then(
          (buffer) => {
            this.buffers[id] = buffer;
            // A loop asked for before its clip was ready starts now.
            for (const [voice, v] of this.voices) if (v.clip === id && v.loop && !v.node) this.play(voice, v);
          },
          (e) => console.error(`vurmakline: missing or broken asset: ${path}: ${e}`));
      });
    },
    unlock() {
      if (this.context && this.context.state === 'suspended' && !this.paused) this.context.resume();
    },
    play(voice, v) {
      const buffer = this.buffers[v.clip];
      if (!this.context || !buffer) return;
      const node = this.context.createBufferSource();
      node.buffer = buffer;
      node.loop = v.loop;
      node.playbackRate.value = v.pitch;
      const gain = this.context.createGain();
      gain.gain.value = v.volume;
      node.connect(gain).connect(this.context.destination);
      node.onended = () => { if (this.voices.get(voice) === v && !v.loop) this.voices.delete(voice); };
      node.start();
      v.node = node;
      v.gain = gain;
    },
    start(voice, clip, volume, pitch, loop) {
      this.stop(voice);
      const v = { clip, volume, pitch, loop, node: null, gain: null };
      this.voices.set(voice, v);
      // Before the first touch the context stands still: a one-shot would be
      // heard late, so only loops wait for it.
      if (this.context && (this.context.state === 'running' || loop)) this.play(voice, v);
    },
    stop(voice) {
      const v = this.voices.get(voice);
      if (!v) return;
      this.voices.delete(voice);
      if (v.node) { try { v.node.stop(); } catch (e) { /* never started */ } }
    },
    volume(voice, volume) {
      const v = this.voices.get(voice);
      if (!v) return;
      v.volume = volume;
      if (v.gain) v.gain.gain.value = volume;
    },
    pitch(voice, pitch) {
      const v = this.voices.get(voice);
      if (!v) return;
      v.pitch = pitch;
      if (v.node) v.node.playbackRate.value = pitch;
    },
    pause(paused) {
      this.paused = paused;
      if (!this.context) return;
      if (paused) this.context.suspend();
      else if (started.touched) this.context.resume();
    },
  };

  // ---- Settings: localStorage, which may throw (private mode, quota).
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

  // ---- The game in the page.
  const started = { game: false, first: false, touched: false, quit: false, frames: 0, layouts: 0, shown: 0, allArt: 0 };
  let screenW = 0, screenH = 0;
  let last = null;
  let holding = false;

  const wantedSize = () => {
    const dpr = window.devicePixelRatio || 1;
    return [Math.round(innerWidth * dpr), Math.round(innerHeight * dpr)];
  };

  // A resize or a turn lays the game out again for the new screen, on the
  // menu (at once, or when the run in play has ended): a new game of the
  // same settings, the store written first. Until then the canvas keeps
  // the pixels the game was laid out for and fills as much of the viewport
  // as their shape allows.
  function relayoutIfDue() {
    const [w, h] = wantedSize();
    if ((w === screenW && h === screenH) || !Module._vk_at_menu()) return false;
    for (const voice of [...audio.voices.keys()]) audio.stop(voice);
    art.length = 0;
    holding = false;
    last = null;
    startAt(w, h);
    return true;
  }

  function fitCanvas() {
    const k = Math.min(innerWidth / screenW, innerHeight / screenH);
    canvas.style.width = `${(screenW * k).toFixed(2)}px`;
    canvas.style.height = `${(screenH * k).toFixed(2)}px`;
  }

  function toCanvas(e) {
    const r = canvas.getBoundingClientRect();
    return [((e.clientX - r.left) * canvas.width) / r.width, ((e.clientY - r.top) * canvas.height) / r.height];
  }

  function listen() {
    canvas.addEventListener('pointerdown', (e) => {
      if (!e.isPrimary) return;
      started.touched = true;
      audio.unlock();
      canvas.setPointerCapture(e.pointerId);
      Module._vk_pointer(0, ...toCanvas(e));
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => { if (e.isPrimary) Module._vk_pointer(1, ...toCanvas(e)); });
    for (const type of ['pointerup', 'pointercancel'])
      canvas.addEventListener(type, (e) => { if (e.isPrimary) Module._vk_pointer(2, ...toCanvas(e)); });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // The phone's Back: a history entry is held while the game runs; going
    // back from it is a press of the back key, and the entry is held again.
    history.pushState({ vurmakline: true }, '');
    addEventListener('popstate', () => {
      if (started.quit) return;
      Module._vk_back(1);
      requestAnimationFrame(() => Module._vk_back(0));
      history.pushState({ vurmakline: true }, '');
    });
    addEventListener('keydown', (e) => {
      started.touched = true;
      audio.unlock();
      if (e.key === 'Escape' && !e.repeat) Module._vk_back(1);
    });
    addEventListener('keyup', (e) => { if (e.key === 'Escape') Module._vk_back(0); });
    document.addEventListener('visibilitychange', () => {
      Module._vk_focus(document.hidden ? 0 : 1);
      last = null;
    });
    addEventListener('resize', fitCanvas);
  }

  function tick(now) {
    if (started.quit) return;
    requestAnimationFrame(tick);
    if (document.hidden) return;
    const dt = last === null ? 0 : Math.min(Math.max((now - last) / 1000, 0), 0.1);
    last = now;
    if (!holding && relayoutIfDue()) return;
    if (hooks.beforeFrame) hooks.beforeFrame();
    const t0 = performance.now();
    // A frame that met a picture not yet rasterised waits for it: the game
    // stands still and the frame is drawn again.
    if (!holding && Module._vk_frame(dt)) {
      // Leaving the game: an installed game's window closes; a tab the
      // browser will not close goes back past the game's page, as the
      // phone's Back would (the settings are stored already).
      started.quit = true;
      for (const voice of [...audio.voices.keys()]) audio.stop(voice);
      window.close();
      setTimeout(() => history.go(-2), 100);
      return;
    }
    Module._vk_render();
    if (hooks.afterFrame) hooks.afterFrame(performance.now() - t0);
    holding = missing > 0;
    if (holding) return;
    ++started.frames;
    if (!started.first) {
      started.first = true;
      canvas.style.visibility = 'visible';
      performance.mark('vk-first-frame');
      audio.decodeAll();
      offlineCopy();
    }
    if (started.shown !== started.layouts) {
      started.shown = started.layouts;
      rasteriseRest();
    }
  }

  function startAt(w, h) {
    screenW = w;
    screenH = h;
    canvas.width = w;
    canvas.height = h;
    fitCanvas();
    const seed = params.has('seed') ? Number(params.get('seed')) : Math.floor(Math.random() * 2 ** 52);
    if (Module._vk_start(w, h, params.has('demo-ads') ? 1 : 0, seed) !== 0) {
      document.body.dataset.failed = 'asset';
      started.quit = true;
      return false;
    }
    ++started.layouts;
    performance.mark('vk-started');
    return true;
  }

  function startGame() {
    audio.open();
    if (!startAt(...wantedSize())) return;
    started.game = true;
    listen();
    requestAnimationFrame(tick);
  }

  // The scripted mode: the headless mode's script and dump, in the browser.
  function runScript(text, o = {}) {
    const lang = o.lang || '';
    const bytes = (s) => {
      const n = Module.lengthBytesUTF8(s) + 1;
      const p = Module._malloc(n);
      Module.stringToUTF8(s, p, n);
      return p;
    };
    const t = bytes(text), l = bytes(lang);
    try {
      const network = o.network === undefined ? -1 : o.network ? 1 : 0;
      return cString(Module._vk_run_script(t, o.width || 480, o.height || 800, o.dt || 0, o.seed || 1, l, network,
                                           o.shuffle ? 1 : 0, o.demoAds ? 1 : 0));
    } finally {
      Module._free(t);
      Module._free(l);
    }
  }

  // The same with the script's screenshots: every picture of the script's
  // screen is rasterised first, as the desktop's offscreen renderer does, and
  // each `shot` is the canvas as a PNG data address.
  const shots = {};
  async function runScriptWithShots(text, o = {}) {
    const w = o.width || 480, h = o.height || 800;
    const count = Module._vk_script_art(w, h);
    if (count === 0) return { dumps: 'error: missing or broken asset', shots: {} };
    art.length = 0;
    await Promise.all(Array.from({ length: count }, (_, i) => request(i).ready));
    canvas.width = w;
    canvas.height = h;
    for (const k of Object.keys(shots)) delete shots[k];
    const dumps = runScript(text, o);
    art.length = 0;
    return { dumps, shots: { ...shots } };
  }

  async function boot() {
    performance.mark('vk-runtime');
    const font = Module.FS.readFile('/assets/fonts/DejaVuSans-Bold.ttf');
    const face = new FontFace(FONT, font);
    await face.load();
    document.fonts.add(face);
    performance.mark('vk-font');
    if (params.has('script')) {
      const response = await fetch(params.get('script'));
      const number = (name) => (params.has(name) ? Number(params.get(name)) : undefined);
      const network = params.get('network');
      const dump = runScript(await response.text(), {
        width: number('width'), height: number('height'), dt: number('dt'), seed: number('seed'),
        lang: params.get('lang') || '', network: network === null ? undefined : network === 'on',
        shuffle: params.has('shuffle-order'), demoAds: params.has('demo-ads'),
      });
      document.getElementById('dump').textContent = dump;
      document.body.dataset.scripted = 'done';
    } else {
      startGame();
    }
    readyResolve();
  }

  // The benchmark's: called before each frame, and after it with the
  // milliseconds the game's frame and drawing took on the main thread.
  const hooks = { beforeFrame: null, afterFrame: null };

  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  window.vkWeb = {
    measure, begin, draw, drawBitmap, label, fill, stripes, end() {}, audio, store, device,
    runScript, runScriptWithShots, ready, state: started,
    shot: (name) => { shots[name] = canvas.toDataURL('image/png'); },
    dump: () => JSON.parse(cString(Module._vk_dump())),
    set: (lines) => {
      const n = Module.lengthBytesUTF8(lines) + 1;
      const p = Module._malloc(n);
      Module.stringToUTF8(lines, p, n);
      try { return Module._vk_set(p) === 0; } finally { Module._free(p); }
    },
    // The pictures made so far: their planned pixels and what was drawn from.
    pictures: () => art.map((a, i) => a && ({ key: a.key, w: Module._vk_art_width(i), h: Module._vk_art_height(i),
      drawnW: a.bitmap ? a.bitmap.width : 0, drawnH: a.bitmap ? a.bitmap.height : 0, broken: a.broken })).filter(Boolean),
    hooks,
    record: (on) => { const kept = recording; recording = on ? [] : null; return kept; },
  };
  window.Module = {
    locateFile: (path) => path,
    onRuntimeInitialized: () => boot().catch((e) => {
      console.error(`vurmakline: ${e && e.message}`);
      document.body.dataset.failed = 'start';
    }),
  };

  // The service worker keeps the build for offline starts. It is asked for
  // once the first frame is up, so nothing of the start waits for it; it
  // then asks the server again for every file, which answers "not modified"
  // for what the page has just loaded: each file crosses the network once.
  function offlineCopy() {
    if (!('serviceWorker' in navigator) || params.has('no-worker')) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`vurmakline: no offline copy (${e.message})`));
  }
})();
