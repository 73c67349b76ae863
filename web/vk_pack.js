// The art the first menu frame does not draw: one file of the site
// (vurmakline.art.data, written by scripts/web_site.py), fetched once the
// first frame is up and written into the game's file system beside the
// package's. In the page's layer (vk.js).
'use strict';

window.vkPack = (function () {
  const ADDRESS = 'vurmakline.art.data';
  const NEWLINE = 10;
  let arrival = null;
  let arrived = false;

  // The file: a line of JSON, [[path under /assets, length], ...], then the
  // files' bytes one after another.
  function unpack(bytes) {
    const end = bytes.indexOf(NEWLINE);
    if (end < 0) throw new Error('no list of its files');
    const list = JSON.parse(new TextDecoder().decode(bytes.subarray(0, end)));
    let at = end + 1;
    const files = list.map(([path, length]) => {
      const file = { path: `/assets/${path}`, bytes: bytes.subarray(at, at + length) };
      at += length;
      return file;
    });
    if (at !== bytes.length) throw new Error(`${bytes.length} bytes, its list names ${at}`);
    return files;
  }

  // A file at a time, in the slices of the work behind the frame (vk_behind.js).
  const write = (files) => vkBehind.run(files.map(({ path, bytes }) => () => {
    Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    Module.FS.writeFile(path, bytes);
  }));

  // Fetches the rest once: resolves when its files are in the file system,
  // or, when they cannot be had, with the message on the console (a picture
  // still missing is then reported as any missing one is).
  function all() {
    if (!arrival)
      arrival = fetch(ADDRESS)
        .then((response) => {
          if (!response.ok) throw new Error(`the server answered ${response.status}`);
          return response.arrayBuffer();
        })
        .then((buffer) => write(unpack(new Uint8Array(buffer))))
        .catch((e) => console.error(`vurmakline: missing or broken asset: ${ADDRESS}: ${e.message}`))
        .then(() => { arrived = true; });
    return arrival;
  }

  // Whether the file at `path` can be read now; false only while the rest
  // is still on its way and does not hold it yet.
  const here = (path) => arrived || Module.FS.analyzePath(path).exists;

  return { all, here, arrived: () => arrived, address: ADDRESS };
})();
