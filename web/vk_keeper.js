// Encodes rasters as PNG for vk_pictures.js to keep, off the page's main
// thread: a raster (an image bitmap) comes in, its PNG's bytes go back.
'use strict';

onmessage = async ({ data: { id, bitmap } }) => {
  try {
    const surface = new OffscreenCanvas(bitmap.width, bitmap.height);
    surface.getContext('2d').drawImage(bitmap, 0, 0);
    bitmap.close();
    const png = await (await surface.convertToBlob({ type: 'image/png' })).arrayBuffer();
    postMessage({ id, png }, [png]);
  } catch (e) {
    postMessage({ id, png: null });
  }
};
