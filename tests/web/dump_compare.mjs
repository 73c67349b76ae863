// Compares two state dumps of one scripted session, one from the desktop's
// headless mode and one from the browser.
//
// The game's state is the same C++ in both, built by GCC for x86-64 and by
// clang for wasm32: every float operation is IEEE single precision in both
// (neither uses x87 nor contracts to fused multiply-adds), so the shared
// fields and objects come out equal; only the maths library (glibc on the
// desktop, musl in the browser) may round a sine or a square root the
// other way in its last bit, so a float may differ by a few units of its
// last place and no more: FLOAT_TOLERANCE, relative.
//
// Where a label is drawn is measured with the game's font by two different
// rasterisers (FreeType on the desktop, the browser's own), which round
// glyph advances differently, up to about a third of a pixel a glyph: a
// line of 25 glyphs may come out a few pixels wider or narrower, and a
// label shrunk to fit its plate is shrunk by a slightly different factor.
// So a label's drawn rectangle may differ by TEXT_PIXELS plus TEXT_SHARE of
// its size, and its drawn font size by TEXT_SHARE.

export const FLOAT_TOLERANCE = 1e-5;
export const TEXT_PIXELS = 3;
export const TEXT_SHARE = 0.03;

// JSON.parse, but numbers written with a point or an exponent (the dump's
// floats) come back as { float: value }, so integers stay told apart.
export function parseDump(text) {
  const tagged = text.replace(/"(?:[^"\\]|\\.)*"|-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?/g, (token) => {
    if (token[0] === '"') return token;
    return /[.eE]/.test(token) ? `{"\\u0000float":${token}}` : token;
  });
  return JSON.parse(tagged, (key, value) =>
    value && typeof value === 'object' && '\u0000float' in value ? { float: value['\u0000float'] } : value);
}

const isFloat = (v) => v !== null && typeof v === 'object' && 'float' in v && Object.keys(v).length === 1;

function textTolerance(rect, i) {
  const size = Math.abs(i % 2 === 0 ? rect[2] : rect[3]);
  return TEXT_PIXELS + TEXT_SHARE * size;
}

// Every difference beyond the tolerances, as "path: desktop vs browser".
export function compareDumps(desktop, browser, path = '', out = []) {
  const here = (p) => (path ? `${path}.${p}` : p);
  if (isFloat(desktop) || isFloat(browser)) {
    if (!isFloat(desktop) || !isFloat(browser)) {
      out.push(`${path}: ${JSON.stringify(desktop)} vs ${JSON.stringify(browser)} (not both floats)`);
      return out;
    }
    const a = desktop.float, b = browser.float;
    const textMeasured = /^labels\.[^.]+\.drawnFontSize$/.test(path);
    const limit = textMeasured ? TEXT_SHARE * Math.max(Math.abs(a), Math.abs(b))
                               : FLOAT_TOLERANCE * Math.max(1, Math.abs(a), Math.abs(b));
    if (Math.abs(a - b) > limit) out.push(`${path}: ${a} vs ${b}`);
    return out;
  }
  if (Array.isArray(desktop) && /^labels\.[^.]+\.drawnRect$/.test(path)) {
    const a = desktop.map((v) => (isFloat(v) ? v.float : v)), b = (browser || []).map((v) => (isFloat(v) ? v.float : v));
    if (a.length !== b.length || a.some((v, i) => Math.abs(v - b[i]) > textTolerance(a, i)))
      out.push(`${path}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
    return out;
  }
  if (Array.isArray(desktop) || Array.isArray(browser)) {
    if (!Array.isArray(desktop) || !Array.isArray(browser) || desktop.length !== browser.length) {
      out.push(`${path}: ${JSON.stringify(desktop)} vs ${JSON.stringify(browser)}`);
      return out;
    }
    desktop.forEach((v, i) => compareDumps(v, browser[i], `${path}[${i}]`, out));
    return out;
  }
  if (desktop && browser && typeof desktop === 'object' && typeof browser === 'object') {
    const keys = new Set([...Object.keys(desktop), ...Object.keys(browser)]);
    for (const k of keys) {
      if (!(k in desktop) || !(k in browser)) out.push(`${here(k)}: only in the ${k in desktop ? 'desktop' : 'browser'} dump`);
      else compareDumps(desktop[k], browser[k], here(k), out);
    }
    return out;
  }
  if (desktop !== browser) out.push(`${path}: ${JSON.stringify(desktop)} vs ${JSON.stringify(browser)}`);
  return out;
}
