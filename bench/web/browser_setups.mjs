// The two browsers the benchmark measures in: the tests' own launch (headless
// Chromium drawing its canvases in software), and the same with GPU
// rasterisation on SwiftShader, Chromium's GPU in software, which puts the
// canvases' and the page's raster in the GPU process as a phone's browser
// does. The second is the tests' launch (tests/web/browser.mjs, with its
// policy watch) of Chromium through a wrapper that adds the flags.
import { mkdtempSync, writeFileSync, chmodSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, findChromium } from '../../tests/web/browser.mjs';

export const SETUPS = [
  { name: 'software canvas (the tests\' launch arguments)', short: 'software', flags: [] },
  { name: 'GPU rasterisation on SwiftShader', short: 'gpu',
    flags: ['--enable-gpu-rasterization', '--use-angle=swiftshader', '--use-gl=angle', '--enable-unsafe-swiftshader',
            '--ignore-gpu-blocklist'] },
];

export async function launchSetup(setup) {
  if (setup.flags.length === 0) return { browser: await launch(), done: () => {} };
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vk-chromium-'));
  const wrapper = path.join(dir, 'chromium');
  writeFileSync(wrapper, `#!/bin/sh\nexec '${findChromium()}' ${setup.flags.join(' ')} "$@"\n`);
  chmodSync(wrapper, 0o755);
  const before = process.env.CHROMIUM;
  process.env.CHROMIUM = wrapper;
  try {
    return { browser: await launch(), done: () => rmSync(dir, { recursive: true, force: true }) };
  } finally {
    if (before === undefined) delete process.env.CHROMIUM;
    else process.env.CHROMIUM = before;
  }
}

// What the browser says it does with the GPU: rasterisation, compositing,
// WebGL (each "enabled", "unavailable_software", ...) and its GL renderer.
export async function gpuFeatures(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { gpu } = await cdp.send('SystemInfo.getInfo');
  await cdp.detach();
  const s = gpu.featureStatus || {};
  return { rasterization: s.rasterization, compositing: s.gpu_compositing, webgl: s.webgl,
           renderer: gpu.auxAttributes?.glRenderer || '' };
}
