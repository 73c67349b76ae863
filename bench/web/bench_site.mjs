// The benchmark's own site, made for one run from the build under test and
// the frames recorded from it (recorded_frames.mjs), served beside the game:
//
//   floor/          floor.html; floor_page.js: the page layer's own vk_text.js,
//                   vk_atlas.js, vk_behind.js, vk_pictures.js and vk_draw.js
//                   (from web/) and floor.js, as one file as the build sends
//                   them; the game's wasm
//   pixi/, phaser/  the peer pages with their library, from node_modules
//   font.ttf        the game's font, as the build stages it
//   frames/         floor-menu.json and floor-busy.json: the drawing lists,
//                   label blocks and pictures (SVG text, raster size, words)
//                   for the floor; menu.json and busy.json: the same frames
//                   as calls, for the peers
//   pictures/       for the peers, each picture's SVG with the raster's size as
//                   its own (the libraries rasterise a file at its own size)
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync, copyFileSync, existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, site } from '../../tests/web/browser.mjs';
import { callsOf } from './recorded_frames.mjs';

const here = path.join(repo, 'bench/web');
const modules = path.join(here, 'node_modules');
export const LIBRARIES = {
  pixi: path.join(modules, 'pixi.js/dist/pixi.min.js'),
  phaser: path.join(modules, 'phaser/dist/phaser.min.js'),
};
export const PAGE_LAYER = ['vk_text.js', 'vk_atlas.js', 'vk_behind.js', 'vk_pictures.js', 'vk_draw.js'];

// A picture's document nested in one of the raster's size, stretched to it
// as drawImage stretches the game's picture.
function atRasterSize({ svg, w, h, own: [iw, ih] }) {
  const open = svg.indexOf('<svg');
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${w}" ` +
         `height="${h}" viewBox="0 0 ${iw} ${ih}" preserveAspectRatio="none">${svg.slice(open)}</svg>`;
}

// What the peers draw of a frame: its pictures (by index, with their raster
// size) and its calls.
function peerFrame(recorded, frame) {
  const calls = callsOf(frame);
  const used = [...new Set(calls.filter((c) => c.kind === 'picture').map((c) => c.index))];
  return {
    width: recorded.width, height: recorded.height, font: recorded.font, background: recorded.background,
    pictures: used.map((i) => ({ index: i, w: recorded.pictures[i].w, h: recorded.pictures[i].h,
                                 words: recorded.pictures[i].words })),
    calls,
  };
}

// The floor's: the list as the game hands it over, and only its own pictures.
function floorFrame(recorded, frame) {
  const pictures = {};
  for (const c of callsOf(frame)) if (c.kind === 'picture') {
    const { key, svg, w, h, words } = recorded.pictures[c.index];
    pictures[c.index] = { key, svg, w, h, words };
  }
  return { width: recorded.width, height: recorded.height, font: recorded.font, slots: frame.slots,
           blocks: frame.blocks, changing: frame.changing || [], pictures };
}

export function makeBenchSite(recorded) {
  for (const [name, file] of Object.entries(LIBRARIES))
    if (!existsSync(file)) throw new Error(`no ${name} at ${file}: cd bench/web && npm ci`);
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vk-bench-site-'));
  const folder = (name) => {
    const d = path.join(dir, name);
    mkdirSync(d, { recursive: true });
    return d;
  };
  copyFileSync(path.join(repo, 'build/web/staged-assets/fonts/DejaVuSans-Bold.ttf'), path.join(dir, 'font.ttf'));
  const frames = folder('frames');
  for (const name of ['menu', 'busy']) {
    writeFileSync(path.join(frames, `${name}.json`), JSON.stringify(peerFrame(recorded, recorded[name])));
    writeFileSync(path.join(frames, `floor-${name}.json`), JSON.stringify(floorFrame(recorded, recorded[name])));
  }
  const pictures = folder('pictures');
  for (const [i, p] of Object.entries(recorded.pictures)) writeFileSync(path.join(pictures, `${i}.svg`), atRasterSize(p));

  const floor = folder('floor');
  copyFileSync(path.join(here, 'floor.html'), path.join(floor, 'index.html'));
  writeFileSync(path.join(floor, 'floor_page.js'),
                [...PAGE_LAYER.map((f) => path.join(repo, 'web', f)), path.join(here, 'floor.js')]
                  .map((f) => readFileSync(f, 'utf8')).join('\n'));
  copyFileSync(path.join(site, 'vurmakline.wasm'), path.join(floor, 'vurmakline.wasm'));

  for (const name of ['pixi', 'phaser']) {
    const d = folder(name);
    copyFileSync(path.join(here, 'peer.html'), path.join(d, 'index.html'));
    copyFileSync(path.join(here, 'peer_frame.js'), path.join(d, 'peer_frame.js'));
    copyFileSync(path.join(here, `${name}_page.js`), path.join(d, 'page.js'));
    copyFileSync(LIBRARIES[name], path.join(d, 'library.js'));
  }
  return dir;
}
