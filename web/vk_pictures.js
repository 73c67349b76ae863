// The pictures of the game: SVG rasterised by the browser, the rasters kept
// between visits. Part of the page's layer (vk.js); vk_draw.js draws them.
'use strict';

window.vkPictures = (function () {
  const cString = (ptr) => Module.UTF8ToString(ptr);

  // Pictures: SVG rasterised by the browser at the pixels the screen
  // needs, with their words drawn in the game's font.
  const art = [];

  // The words as the game composed them: each block's inked part (`from`)
  // onto its place in the raster (`to`).
  function drawWords(g, words) {
    for (const w of words) {
      const block = { w: w.w, h: w.h, size: w.size, outline: w.outline, placed: w.lines };
      g.drawImage(vkText.surface(block, packColour(w.colour), packColour(w.outlineColour)), ...w.from, ...w.to);
    }
  }

  const packColour = (c) => (((c[0] << 24) | (c[1] << 16) | (c[2] << 8) | c[3]) >>> 0);

  // A canvas holding `raster` (an image bitmap or a canvas).
  function canvasOf(raster) {
    const surface = document.createElement('canvas');
    surface.width = raster.width;
    surface.height = raster.height;
    surface.getContext('2d').drawImage(raster, 0, 0);
    return surface;
  }

  // Rasters of the pictures `indices`, each with its words: a promise each.
  function rasterise(indices) {
    const rasters = vkAtlas.rasterise(indices.map((index) => (
      { svg: cString(Module._vk_art_svg(index)), w: Module._vk_art_width(index), h: Module._vk_art_height(index) })));
    return indices.map((index, i) => {
      const words = JSON.parse(cString(Module._vk_art_words(index)));
      return rasters[i].then((raster) => {
        if (words.length === 0) return raster;
        const surface = canvasOf(raster);
        drawWords(surface.getContext('2d'), words);
        return surface;
      });
    });
  }

  // Rasters are kept in the browser's cache storage by their key, so a later
  // visit reads pixels instead of rasterising. An entry is the raster's PNG
  // behind a header that names its key and sizes, with a checksum over the
  // header and the PNG (as the desktop's cache files have): an entry under
  // another picture's name, flipped, cut short or of another size is
  // rasterised anew and written again, never drawn. Where the storage cannot
  // be had, or a kept PNG cannot be decoded to a bitmap (Safari before 15
  // has no createImageBitmap), every visit rasterises.
  const RASTERS = 'vk-rasters';
  let rasterStore = null;
  const rasterCache = () => {
    const usable = 'caches' in window && typeof createImageBitmap === 'function';
    if (!rasterStore) rasterStore = (usable ? caches.open(RASTERS) : Promise.reject(new Error('none'))).catch(() => null);
    return rasterStore;
  };
  const rasterFolder = `${location.pathname}rasters/`;
  const rasterAddress = (key) => `${rasterFolder}${key}.png`;
  // The addresses the store holds, read once as the page starts and kept up
  // to date: a picture with no kept raster is rasterised without asking the
  // store (on a first visit, none has one).
  let stored = null;
  rasterCache().then((store) => store && store.keys()).then((requests) => {
    if (requests) stored = new Set(requests.map((r) => new URL(r.url).pathname));
  }).catch(() => {});

  // An entry: "VKRASTER", the checksum (two 32-bit words), then the words
  // version, width, height, the key's and the PNG's lengths, the key (ASCII,
  // zero-padded to a word) and the PNG. The checksum covers all behind it.
  const MAGIC = 'VKRASTER';
  const VERSION = 1;
  const HEAD = 36;
  // A screen's raster is a few megabytes: anything larger is no entry of ours.
  const LARGEST_ENTRY = 64 << 20;
  const padded = (n) => (n + 3) & ~3;

  function checksum(bytes, from) {
    let a = 0x811c9dc5, b = 0x9e3779b9;
    const words = new Uint32Array(bytes.buffer, bytes.byteOffset + from, (bytes.length - from) >> 2);
    for (let i = 0; i < words.length; ++i) {
      const w = words[i];
      a = Math.imul(a ^ w, 0x01000193);
      b = Math.imul(b ^ w, 0x85ebca6b);
      b ^= b >>> 13;
    }
    for (let i = from + words.length * 4; i < bytes.length; ++i) a = Math.imul(a ^ bytes[i], 0x01000193);
    return [a >>> 0, b >>> 0];
  }

  function packRaster(key, w, h, png) {
    const keyLength = padded(key.length);
    const bytes = new Uint8Array(HEAD + keyLength + png.length);
    const view = new DataView(bytes.buffer);
    for (let i = 0; i < MAGIC.length; ++i) bytes[i] = MAGIC.charCodeAt(i);
    [VERSION, w, h, key.length, png.length].forEach((n, i) => view.setUint32(16 + 4 * i, n, true));
    for (let i = 0; i < key.length; ++i) bytes[HEAD + i] = key.charCodeAt(i);
    bytes.set(png, HEAD + keyLength);
    const [a, b] = checksum(bytes, 16);
    view.setUint32(8, a, true);
    view.setUint32(12, b, true);
    return bytes;
  }

  // The PNG of an entry and the sizes it states, when the entry is whole and
  // holds `key`'s raster; null otherwise.
  function unpackRaster(key, bytes) {
    if (bytes.length < HEAD) return null;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    for (let i = 0; i < MAGIC.length; ++i) if (bytes[i] !== MAGIC.charCodeAt(i)) return null;
    const [version, w, h, keyLength, pngLength] = [0, 1, 2, 3, 4].map((i) => view.getUint32(16 + 4 * i, true));
    const start = HEAD + padded(keyLength);
    if (version !== VERSION || w === 0 || h === 0 || keyLength !== key.length || bytes.length !== start + pngLength) return null;
    for (let i = 0; i < key.length; ++i) if (bytes[HEAD + i] !== key.charCodeAt(i)) return null;
    const [a, b] = checksum(bytes, 16);
    if (view.getUint32(8, true) !== a || view.getUint32(12, true) !== b) return null;
    return { w, h, png: bytes.subarray(start) };
  }

  async function decodeKept(key) {
    const store = await rasterCache();
    const hit = store && (await store.match(rasterAddress(key)));
    if (!hit) return null;
    const blob = await hit.blob();
    if (blob.size > LARGEST_ENTRY) return null;
    const entry = unpackRaster(key, new Uint8Array(await blob.arrayBuffer()));
    if (!entry) return null;
    const bitmap = await createImageBitmap(new Blob([entry.png], { type: 'image/png' }));
    if (bitmap.width === entry.w && bitmap.height === entry.h) return bitmap;
    bitmap.close();
    return null;
  }

  // The keys of the pictures the last start's first frame drew: their kept
  // rasters are read and decoded while the game's wasm loads.
  const FIRST_FRAME = 'vk-first-frame';
  const firstFrameAddress = `${location.pathname}first-frame.json`;
  const early = new Map();
  // Those decoded already, for a frame to draw at once.
  const decoded = new Map();
  if ('caches' in window)
    caches.open(FIRST_FRAME)
      .then((list) => list.match(firstFrameAddress))
      .then((hit) => hit && hit.json())
      .then((keys) => {
        if (!Array.isArray(keys)) return;
        // The list may hold anything: only a key's form is looked up, and
        // only as many as a frame has pictures.
        for (const key of keys.slice(0, 1024)) {
          if (typeof key !== 'string' || !/^[0-9a-f]{1,64}$/.test(key) || early.has(key)) continue;
          early.set(key, decodeKept(key).catch(() => null).then((bitmap) => {
            if (bitmap && early.has(key)) decoded.set(key, bitmap);
            return bitmap;
          }));
        }
      })
      .catch(() => {});

  // The keys of the pictures made so far: a first frame's, when it is drawn.
  const keys = () => art.filter((a) => a && a.key).map((a) => a.key);

  // Keeps the list of the first frame's pictures (its keys, as keys() gave
  // them when it was drawn) and lets their rasters be kept.
  function keepFirstFrame(firstKeys = keys()) {
    firstFrameUp();
    if (!('caches' in window)) return;
    caches.open(FIRST_FRAME)
      .then((list) => list.put(firstFrameAddress, new Response(JSON.stringify(firstKeys), { headers: { 'Content-Type': 'application/json' } })))
      .catch(() => {});
  }

  const rightSize = (bitmap, index) => bitmap.width === Module._vk_art_width(index) && bitmap.height === Module._vk_art_height(index);

  async function keptRaster(index, key) {
    if (!key) return null;
    const decoding = early.get(key);
    early.delete(key);
    decoded.delete(key);
    if (!decoding && stored && !stored.has(rasterAddress(key))) return null;
    try {
      const bitmap = await (decoding || decodeKept(key));
      if (bitmap && rightSize(bitmap, index)) return bitmap;
    } catch (e) { /* damaged: made again */ }
    return null;
  }

  // Rasters are encoded for keeping once the first frame is up, not in its way.
  let firstFrameUp;
  const firstFrameShown = new Promise((resolve) => { firstFrameUp = resolve; });

  // The PNG of a raster. Where the browser has OffscreenCanvas, a copy of
  // the raster is handed to one without drawing it (a bitmap renderer takes
  // it as it is) and the browser encodes it in its own time; else the raster
  // is drawn on a canvas and handed to its encoder, in a slice of the work
  // behind the frame. (A worker would encode off the main thread, but a
  // page's worker alive when the service worker first takes control holds up
  // the registration of every later build's in Chromium.)
  async function encodePng(raster) {
    let blob;
    if ('OffscreenCanvas' in window) {
      const copy = await createImageBitmap(raster);
      const surface = new OffscreenCanvas(copy.width, copy.height);
      surface.getContext('bitmaprenderer').transferFromImageBitmap(copy);
      blob = await surface.convertToBlob({ type: 'image/png' });
    } else {
      blob = await new Promise((resolve) => vkBehind.run([() => {
        const surface = raster.toBlob ? raster : canvasOf(raster);
        surface.toBlob(resolve, 'image/png');
      }]));
    }
    return blob && new Uint8Array(await blob.arrayBuffer());
  }

  async function keepRaster(key, raster) {
    await firstFrameShown;
    const store = await rasterCache();
    if (!store || !key) return;
    const png = await encodePng(raster);
    if (!png) return;
    const entry = packRaster(key, raster.width, raster.height, png);
    await store.put(rasterAddress(key), new Response(entry, { headers: { 'Content-Type': 'application/octet-stream' } }))
      .then(() => stored && stored.add(rasterAddress(key)), () => {});
  }

  // Once every picture of a start is there, rasters of other pictures or
  // screen sizes are let go: this page's own, not those of a copy of the
  // game under another path of the same origin.
  async function forgetOtherRasters() {
    const store = await rasterCache();
    if (!store) return;
    const wanted = new Set(art.map((a) => a && a.key).filter(Boolean).map(rasterAddress));
    for (const request of await store.keys()) {
      const address = new URL(request.url).pathname;
      if (address.startsWith(rasterFolder) && !address.slice(rasterFolder.length).includes('/') && !wanted.has(address)) {
        if (stored) stored.delete(address);
        store.delete(request);
      }
    }
  }

  // The pictures asked for in one task (a frame's, or a group of the rest)
  // that have no kept raster are rasterised together, once every one of
  // their keys was looked up.
  let group = null;

  // A picture's raster: kept, or made with those asked for in the same task.
  function look(a, index) {
    const key = cString(Module._vk_art_key(index));
    a.key = key;
    // No key: the picture could not be built, and the game said so.
    if (!key) {
      a.broken = true;
      a.ready = Promise.resolve();
      return;
    }
    const now = decoded.get(key);
    if (now && rightSize(now, index)) {
      early.delete(key);
      decoded.delete(key);
      a.bitmap = now;
      a.ready = Promise.resolve();
      return;
    }
    if (!group) {
      const g = group = { lookups: [], misses: [] };
      queueMicrotask(() => {
        group = null;
        Promise.allSettled(g.lookups).then(() => {
          const made = rasterise(g.misses.map((m) => m.index));
          g.misses.forEach((m, i) => m.made(made[i]));
        });
      });
    }
    const g = group;
    const lookup = keptRaster(index, key);
    g.lookups.push(lookup);
    a.ready = lookup
      .then((kept) => kept || new Promise((made) => g.misses.push({ index, made }))
        .then((surface) => { keepRaster(key, surface); return surface; }))
      .then(
        (bitmap) => { a.bitmap = bitmap; },
        (e) => {
          a.broken = true;
          if (!api.leaving) console.error(`vurmakline: missing or broken asset: picture ${index}: ${e}`);
        });
  }

  // What a picture must wait for before it can be built: a promise, or
  // null when it can be built now (the page's, holdBy).
  let holder = () => null;

  // A picture held waits, and so does the frame that asked for it.
  function request(index) {
    let a = art[index];
    if (!a) {
      a = art[index] = { bitmap: null, broken: false, key: '' };
      const held = holder(index);
      if (!held) {
        look(a, index);
      } else {
        a.ready = held.then(() => {
          look(a, index);
          return a.ready;
        });
      }
    }
    return a;
  }

  // Once the first frame is up, the rest follows behind the game, a group
  // of about a million pixels at a time, each planned in a slice of the work
  // behind the frame (vk_behind.js).
  const GROUP_PIXELS = 1 << 20;
  function rasteriseRest(whenAll) {
    const count = Module._vk_art_count();
    let next = 0;
    const step = () => {
      const asked = [];
      for (let pixels = 0; next < count && pixels < GROUP_PIXELS; ++next) {
        if (art[next]) continue;
        asked.push(request(next).ready);
        pixels += Module._vk_art_width(next) * Module._vk_art_height(next);
      }
      if (asked.length === 0) {
        settled().then(() => {
          whenAll();
          forgetOtherRasters();
        });
        return;
      }
      Promise.all(asked).then(() => vkBehind.run([step]));
    };
    vkBehind.run([step]);
  }

  // Resolves once every picture asked for so far is there (or broken).
  const settled = () => Promise.all(art.map((a) => a && a.ready));

  const api = {
    // Set while the page is being left, whose decoding may be cut off.
    leaving: false,
    request, rasteriseRest, keepFirstFrame, settled, keys,
    holdBy: (f) => { holder = f; },
    // Lets the rasters made so far (and from now on) be kept, without a first frame.
    keepRasters: () => firstFrameUp(),
    // The raster a picture of this screen is drawn from, by its key (the tests').
    raster: (key) => (art.find((a) => a && a.key === key) || {}).bitmap || null,
    // Forgets the pictures of the screen laid out before.
    forget: () => { art.length = 0; },
    // The pictures made so far: their planned pixels and what was drawn from.
    list: () => art.map((a, i) => a && ({ key: a.key, file: cString(Module._vk_art_file(i)), w: Module._vk_art_width(i), h: Module._vk_art_height(i),
      drawnW: a.bitmap ? a.bitmap.width : 0, drawnH: a.bitmap ? a.bitmap.height : 0, broken: a.broken })).filter(Boolean),
  };
  return api;
})();
