// The benchmark's floor: what any page showing the game's first menu frame
// must do, done with the page layer's own code and nothing else. It compiles
// and instantiates the game's wasm as the runtime does (streaming, the
// imports stubbed: nothing of it runs), loads the game's font, and hands the
// first menu frame's drawing list, recorded from the game, to vkDraw.drawList:
// its pictures are rasterised on a sheet by vk_pictures.js and vk_atlas.js,
// which keep the rasters in the cache storage and read them back on a later
// visit, and its labels drawn by vk_text.js. No runtime, no file system, no
// game. `?busy`: the busy run frame instead, drawn in every animation frame
// with its distance label changing.
'use strict';

(async () => {
  const busy = new URLSearchParams(location.search).has('busy');
  const anyImport = new Proxy({}, { get: () => () => 0 });
  const imports = new Proxy({}, { get: () => anyImport });
  const [frame] = await Promise.all([
    fetch(`../frames/floor-${busy ? 'busy' : 'menu'}.json`).then((r) => r.json()),
    WebAssembly.instantiateStreaming(fetch('vurmakline.wasm'), imports),
    fetch('../font.ttf').then((r) => r.arrayBuffer()).then(async (bytes) => {
      const face = new FontFace(vkText.FONT, bytes);
      await face.load();
      document.fonts.add(face);
    }),
  ]);

  // What vk_pictures.js and vk_draw.js ask of the game's wasm, answered from
  // the recording: the pictures by their index, the list in its memory.
  const picture = (i) => frame.pictures[i];
  const slots = Uint32Array.from(frame.slots);
  window.Module = {
    HEAPU8: new Uint8Array(slots.buffer),
    UTF8ToString: (text) => text,
    _vk_art_key: (i) => picture(i).key,
    _vk_art_svg: (i) => picture(i).svg,
    _vk_art_width: (i) => picture(i).w,
    _vk_art_height: (i) => picture(i).h,
    _vk_art_words: (i) => JSON.stringify(picture(i).words),
  };
  const keep = (number, block, text) => vkText.keepBlock(number, text, block.size, block.outline, block.w, block.h,
                                                          block.placed.flatMap(([, x, baseline]) => [x, baseline]));
  for (const [number, block] of Object.entries(frame.blocks)) keep(Number(number), block, block.placed.map((l) => l[0]).join('\n'));

  const canvas = vkDraw.canvas;
  const dpr = window.devicePixelRatio || 1;
  canvas.width = Math.round(innerWidth * dpr);
  canvas.height = Math.round(innerHeight * dpr);
  const k = Math.min(innerWidth / canvas.width, innerHeight / canvas.height);
  canvas.style.width = `${(canvas.width * k).toFixed(2)}px`;
  canvas.style.height = `${(canvas.height * k).toFixed(2)}px`;
  const count = slots.length / 13;
  const draw = () => vkDraw.drawList(0, count);

  // As the game's first frame: drawn, and drawn again once the pictures it
  // met are there.
  draw();
  if (vkDraw.missing() > 0) {
    await vkPictures.settled();
    draw();
  }
  canvas.style.visibility = 'visible';
  performance.mark('vk-first-frame');
  vkPictures.keepFirstFrame();
  window.floorFrames = 1;
  window.floorDone = true;
  if (!busy) return;

  // The changing labels: their last number counts up, a frame at a time.
  const changing = frame.changing.map((call) => {
    const number = slots[call * 13 + 1];
    const block = frame.blocks[number];
    return { number, block, text: block.placed.map((l) => l[0]).join('\n') };
  });
  let n = 0;
  const step = () => {
    ++n;
    for (const c of changing) keep(c.number, c.block, c.text.replace(/\d+(?=\D*$)/, String(n)));
    draw();
    ++window.floorFrames;
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
})();
