// Many SVG pictures rasterised as one: the browser makes a document of every
// SVG image it decodes, and that, not the pixels, is most of the cost of a
// small picture. The pictures are laid side by side in one SVG document,
// decoded and drawn once, and cut apart. Part of the page's layer (vk.js).
'use strict';

window.vkAtlas = (function () {
  // A canvas of this many pixels a side is drawn by every phone's browser;
  // a sheet holds at most SHEET_PIXELS (16 MB), and sheets are made one
  // after another, so that a start's many pictures never hold much at once.
  const SIDE = 4096;
  const SHEET_PIXELS = 1 << 22;

  // The size a picture's own document gives it (its root's width and
  // height, else its viewBox), which the browser scales to the raster.
  function ownSize(root) {
    const number = (name) => {
      const m = new RegExp(`\\s${name}\\s*=\\s*["']\\s*([0-9.]+)(px)?\\s*["']`).exec(root);
      return m ? Number(m[1]) : 0;
    };
    let w = number('width'), h = number('height');
    if (!(w > 0 && h > 0)) {
      const box = /\sviewBox\s*=\s*["']([^"']*)["']/.exec(root);
      const v = box ? box[1].trim().split(/[\s,]+/).map(Number) : [];
      [w, h] = v.length === 4 && v[2] > 0 && v[3] > 0 ? [v[2], v[3]] : [300, 150];
    }
    return [w, h];
  }

  // One picture as a part of the sheet: its document nested at (x, y),
  // stretched from its own size to w x h as drawImage stretches an image,
  // its ids made its own.
  function part(svg, k, x, y, w, h) {
    const open = svg.indexOf('<svg');
    const close = svg.indexOf('>', open);
    if (open < 0 || close < 0) return null;
    const prefix = `p${k}-`;
    let root = svg.slice(open, close + 1);
    const [iw, ih] = ownSize(root);
    // A nested document is placed by x and y; its size is its own.
    root = root.replace(/\s(x|y|width|height)\s*=\s*("[^"]*"|'[^']*')/g, '')
      .replace('<svg', `<svg width="${iw}" height="${ih}"`);
    const body = svg.slice(close + 1)
      .replace(/\sid\s*=\s*(["'])/g, ` id=$1${prefix}`)
      .replace(/url\(\s*(["']?)#/g, `url($1#${prefix}`)
      .replace(/href\s*=\s*(["'])#/g, `href=$1#${prefix}`);
    return `<svg x="${x}" y="${y}" width="${w}" height="${h}" viewBox="0 0 ${iw} ${ih}" preserveAspectRatio="none">` +
           `${root}${body}</svg>`;
  }

  // Shelves of pictures, tallest first, in sheets no wider or taller than
  // SIDE and of SHEET_PIXELS at most (but for one larger picture); the width
  // that wastes least.
  function pack(sizes) {
    const order = sizes.map((s, i) => i).sort((a, b) => sizes[b][1] - sizes[a][1] || sizes[b][0] - sizes[a][0]);
    const widest = Math.max(...sizes.map((s) => s[0]));
    const total = sizes.reduce((n, s) => n + s[0] * s[1], 0);
    let best = null;
    for (const width of new Set([widest, 1024, 2048, 3072, SIDE, Math.ceil(Math.sqrt(total * 1.1))])) {
      if (width < widest || width > SIDE) continue;
      const tallest = Math.min(SIDE, Math.max(sizes[order[0]][1], Math.floor(SHEET_PIXELS / width)));
      const sheets = [];
      let sheet = null, x = 0, y = 0, row = 0;
      for (const i of order) {
        const [w, h] = sizes[i];
        if (sheet && x + w > width) {
          x = 0;
          y += row;
          row = 0;
        }
        if (!sheet || y + h > tallest) {
          sheet = { w: 0, h: 0, places: [] };
          sheets.push(sheet);
          x = 0;
          y = 0;
          row = 0;
        }
        sheet.places.push([i, x, y]);
        sheet.w = Math.max(sheet.w, x + w);
        sheet.h = Math.max(sheet.h, y + h);
        x += w;
        row = Math.max(row, h);
      }
      const area = sheets.reduce((n, s) => n + s.w * s.h, 0);
      if (!best || area < best.area) best = { area, sheets };
    }
    return best.sheets;
  }

  async function decode(svg, w, h) {
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    try {
      const image = new Image(w, h);
      image.src = url;
      await image.decode();
      return image;
    } finally {
      URL.revokeObjectURL(url);
    }
  }

  function surface(w, h) {
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
  }

  // One picture alone, as the sheet would have drawn it.
  async function single(svg, w, h) {
    const image = await decode(svg, w, h);
    const c = surface(w, h);
    c.getContext('2d').drawImage(image, 0, 0, w, h);
    return c;
  }

  function cutCanvas(whole, x, y, w, h) {
    const c = surface(w, h);
    c.getContext('2d').drawImage(whole, x, y, w, h, 0, 0, w, h);
    return c;
  }

  // The pictures of one sheet, cut from it: a promise of their rasters.
  async function cutSheet(sheet, items) {
    const parts = sheet.places.map(([i, x, y]) => part(items[i].svg, i, x, y, items[i].w, items[i].h));
    if (parts.includes(null)) throw new Error('not an SVG document');
    const image = await decode(`<svg xmlns="http://www.w3.org/2000/svg" width="${sheet.w}" height="${sheet.h}">` +
                               `${parts.join('')}</svg>`, sheet.w, sheet.h);
    const whole = surface(sheet.w, sheet.h);
    whole.getContext('2d').drawImage(image, 0, 0);
    // Bitmaps, not canvases: they are cut without a wait and drawn from at
    // once. A browser without them (Safari before 15) cuts canvases.
    if (typeof createImageBitmap !== 'function') return sheet.places.map(([i, x, y]) => cutCanvas(whole, x, y, items[i].w, items[i].h));
    return Promise.all(sheet.places.map(([i, x, y]) => createImageBitmap(whole, x, y, items[i].w, items[i].h)));
  }

  // Rasters of `items` ([{ svg, w, h }]): a promise for each (a canvas or
  // an image bitmap), in order. A
  // sheet that does not decode is made again a picture at a time, so that
  // only a broken picture fails.
  function rasterise(items) {
    const results = new Array(items.length);
    if (items.length === 0) return results;
    let before = Promise.resolve();
    for (const sheet of pack(items.map((it) => [it.w, it.h]))) {
      const alone = (i) => single(items[i].svg, items[i].w, items[i].h);
      if (sheet.places.length === 1) {
        const [[i]] = sheet.places;
        results[i] = before.then(() => alone(i));
        before = results[i].catch(() => {});
        continue;
      }
      const cut = before.then(() => cutSheet(sheet, items));
      sheet.places.forEach(([i], n) => { results[i] = cut.then((rasters) => rasters[n], () => alone(i)); });
      before = Promise.allSettled(sheet.places.map(([i]) => results[i]));
    }
    return results;
  }

  return { rasterise };
})();
