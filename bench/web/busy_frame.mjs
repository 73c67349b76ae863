// The busy run frame the benchmarks measure (web_bench.mjs, busy_profile.mjs):
// twelve traffic cars, a crossing with five pedestrians and smoke, the shared
// state set so before every frame, on a run started on the phone.
import { readFileSync } from 'node:fs';
import { PHONES, phoneContext, firstFrame } from '../../tests/web/browser.mjs';

export const PHONE = PHONES.tall;

// The browser's clock is coarse (a tenth of a millisecond): a frame's time
// is the mean of the middle four fifths of many.
export const middleMean = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const cut = Math.floor(s.length / 10);
  const mid = s.slice(cut, s.length - cut);
  return mid.reduce((a, b) => a + b, 0) / mid.length;
};

// A point of the phone's screen, in fractions of it from the bottom-left corner.
export const at = (fx, fy) => [PHONE.width * fx, PHONE.height * (1 - fy)];

// Where the benchmarks of the desktop put the busy frame's traffic, read from
// their kCrowd (bench/busy_run.h, which says how it holds the cars together):
// Car_1_1 ... Car_4_3 at (x, y) with a heading.
const CROWD = (() => {
  const source = readFileSync(new URL('../busy_run.h', import.meta.url), 'utf8');
  const table = /kCrowd\{\{([^;]*)\}\};/.exec(source);
  const number = '(-?\\d+(?:\\.\\d*)?)f';
  const spots = table ? [...table[1].matchAll(new RegExp(`\\{${number}, ${number}, ${number}\\}`, 'g'))] : [];
  if (spots.length !== 12) throw new Error(`bench/busy_run.h: kCrowd gives ${spots.length} spots, not 12`);
  return spots.map((m) => m.slice(1, 4).map(Number));
})();
const carName = (i) => `${Math.floor(i / 3) + 1}_${(i % 3) + 1}`;

// The lines that set the busy frame; each car at its base speed, as on the
// desktop (`baseSpeeds`, BasicModule.bazSpCar of each car, from the run).
export function busyLines(baseSpeeds) {
  const lines = [];
  CROWD.forEach(([x, y, heading], i) => {
    const n = carName(i);
    lines.push(`BasicModule.xCar_${n} ${x}`, `BasicModule.yCar_${n} ${y}`, `BasicModule.ugolCar_${n} ${heading}`,
               `BasicModule.speedCar_${n} ${baseSpeeds[i]}`);
  });
  lines.push('BasicModule.carX 0', 'BasicModule.ugolPovorota 0', 'BasicModule.speedCar 500', 'BasicModule.isprCar 10',
             'Perehod.PerehodY 300', 'Perehod.newGenerate false');
  for (let k = 1; k <= 5; ++k) lines.push(`Chel${k}.inicChel true`);
  return lines.join('\n');
}

// The busy frame's lines for the run on the page, checked once: the game
// takes every one of them.
export async function busyLinesOf(page) {
  const shared = (await page.evaluate(() => vkWeb.dump())).shared;
  const lines = busyLines(CROWD.map((_, i) => shared[`BasicModule.bazSpCar_${carName(i)}`]));
  if (!(await page.evaluate((l) => vkWeb.set(l), lines))) throw new Error('the game refused the busy frame\'s lines');
  return lines;
}

export async function startRun(page) {
  await page.touchscreen.tap(...at(0.5, 0.11));
  await page.waitForFunction(() => vkWeb.dump().shared['BasicModule.speedCar'] > 0, null, { timeout: 15000 });
}

export async function busyFrames(browser, url) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(`${url}?no-worker`);
  await firstFrame(page);
  // Every picture rasterised, as it is a while into a visit.
  await page.waitForFunction(() => vkWeb.state.allArt === vkWeb.state.layouts, null, { timeout: 30000 });
  await startRun(page);
  const lines = await busyLinesOf(page);
  const result = await page.evaluate(async (lines) => {
    const frame = (n) => new Promise((resolve) => {
      const times = [];
      vkWeb.hooks.afterFrame = (ms) => {
        times.push(ms);
        if (times.length === n) resolve(times);
      };
    });
    vkWeb.hooks.beforeFrame = () => vkWeb.set(lines);
    await frame(60);  // every picture of the busy frame rasterised, the caches warm
    const game = await frame(300);
    // The floor replays the frame's pictures; its label (the distance, drawn
    // as text, not as a picture) it leaves out.
    vkWeb.record(true);
    await frame(1);
    const calls = vkWeb.record(false);
    const shown = vkWeb.dump();
    vkWeb.hooks.afterFrame = null;
    vkWeb.hooks.beforeFrame = null;
    vkWeb.state.quit = true;  // the game's loop stops: the floor has the page
    const canvas = document.querySelector('canvas');
    const W = canvas.width, H = canvas.height;

    const loop = (n, drawFrame) => new Promise((resolve) => {
      const times = [], gaps = [];
      let last = null;
      const step = (now) => {
        if (last !== null) gaps.push(now - last);
        last = now;
        const t0 = performance.now();
        drawFrame();
        times.push(performance.now() - t0);
        if (times.length < n) requestAnimationFrame(step);
        else resolve({ times, gaps });
      };
      requestAnimationFrame(step);
    });
    const ctx = canvas.getContext('2d');
    const canvas2d = await loop(300, () => {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#3C3F44';
      ctx.fillRect(0, 0, W, H);
      for (const call of calls) vkWeb.drawBitmap(ctx, ...call);
    });

    // The same calls in WebGL: a textured quad each, on a canvas of its own.
    const glCanvas = document.createElement('canvas');
    glCanvas.width = W;
    glCanvas.height = H;
    glCanvas.style.cssText = canvas.style.cssText + ';position:absolute;left:0;top:0;visibility:visible';
    document.body.appendChild(glCanvas);
    // What making each kind of context costs the main thread: a page that
    // draws in WebGL pays it at every start.
    const made = performance.now();
    const gl = glCanvas.getContext('webgl', { alpha: false, antialias: false });
    if (gl) gl.clear(gl.COLOR_BUFFER_BIT);
    const contexts = { webgl: performance.now() - made };
    const plain = document.createElement('canvas');
    plain.width = W;
    plain.height = H;
    const madePlain = performance.now();
    plain.getContext('2d', { alpha: false }).fillRect(0, 0, 1, 1);
    contexts.canvas2d = performance.now() - madePlain;
    let webgl = null, batched = null;
    if (gl) {
      const program = linkedProgram(gl, `
        attribute vec2 corner; uniform mat3 place; uniform vec4 source; varying vec2 uv;
        void main() { uv = source.xy + corner * source.zw; vec3 p = place * vec3(corner - 0.5, 1.0);
                      gl_Position = vec4(p.x / ${W}.0 * 2.0 - 1.0, 1.0 - p.y / ${H}.0 * 2.0, 0.0, 1.0); }`, `
        precision mediump float; uniform sampler2D picture; uniform float alpha; varying vec2 uv;
        void main() { vec4 c = texture2D(picture, uv); gl_FragColor = vec4(c.rgb, c.a * alpha); }`);
      gl.useProgram(program);
      const buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
      const corner = gl.getAttribLocation(program, 'corner');
      gl.enableVertexAttribArray(corner);
      gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 0, 0);
      const place = gl.getUniformLocation(program, 'place'), source = gl.getUniformLocation(program, 'source');
      const alphaAt = gl.getUniformLocation(program, 'alpha');
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
      const textures = new Map();
      for (const [b] of calls) {
        if (textures.has(b)) continue;
        const t = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, t);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, b);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        textures.set(b, t);
      }
      gl.viewport(0, 0, W, H);
      webgl = await loop(300, () => {
        gl.clearColor(0x3c / 255, 0x3f / 255, 0x44 / 255, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        for (const [b, sx, sy, sw, sh, dx, dy, dw, dh, cw, alpha, fx, fy] of calls) {
          const a = (cw * Math.PI) / 180, c = Math.cos(a), s = Math.sin(a);
          const kx = fx ? -dw : dw, ky = fy ? -dh : dh;
          gl.bindTexture(gl.TEXTURE_2D, textures.get(b));
          gl.uniformMatrix3fv(place, false, [c * kx, s * kx, 0, -s * ky, c * ky, 0, dx + dw / 2, dy + dh / 2, 1]);
          gl.uniform4f(source, sx, sy, sw, sh);
          gl.uniform1f(alphaAt, alpha);
          gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
        }
      });
      batched = batchedFrames(gl, calls, W, H, loop);
      if (batched) batched = await batched;
    }
    const count = (pattern) => Object.entries(shown.objects).filter(([n, o]) => pattern.test(n) && o.shown).length;
    return { game, canvas2d, webgl, batched, contexts, sprites: calls.length, cars: count(/^Car_\d_\d$/),
             pedestrians: count(/^Chel\d$/) };

    function linkedProgram(gl, vertex, fragment) {
      const program = gl.createProgram();
      for (const [type, text] of [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]]) {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, text);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
      }
      gl.linkProgram(program);
      return program;
    }

    // The least a WebGL renderer could do: every picture on one texture, the
    // frame's quads written from a list of numbers (as the game's drawing list
    // is) into one buffer and drawn in one call. Null when the pictures do not
    // fit one texture.
    function batchedFrames(gl, calls, W, H, loop) {
      const size = Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE), 4096);
      const place = new Map();
      let x = 0, y = 0, row = 0;
      for (const [b] of calls) {
        if (place.has(b)) continue;
        if (x + b.width > size) {
          x = 0;
          y += row;
          row = 0;
        }
        place.set(b, [x, y]);
        x += b.width + 2;
        row = Math.max(row, b.height + 2);
      }
      if (y + row > size) return null;
      const program = linkedProgram(gl, `
        attribute vec2 at; attribute vec3 uva; uniform vec2 scale; varying vec3 v;
        void main() { v = uva; gl_Position = vec4(at.x * scale.x - 1.0, 1.0 - at.y * scale.y, 0.0, 1.0); }`, `
        precision mediump float; uniform sampler2D atlas; varying vec3 v;
        void main() { vec4 c = texture2D(atlas, v.xy); gl_FragColor = vec4(c.rgb, c.a * v.z); }`);
      gl.useProgram(program);
      const atlas = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, atlas);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, size, size, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      for (const [b, [px, py]] of place) gl.texSubImage2D(gl.TEXTURE_2D, 0, px, py, gl.RGBA, gl.UNSIGNED_BYTE, b);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      // The calls as the drawing list holds them: 13 numbers each, the
      // picture's place on the atlas beside them.
      const list = new Float32Array(calls.length * 13);
      const picture = new Float32Array(calls.length * 4);
      calls.forEach(([b, ...values], i) => {
        list.set([0, ...values.map(Number)], i * 13);
        const [px, py] = place.get(b);
        picture.set([px / size, py / size, b.width / size, b.height / size], i * 4);
      });
      const vertices = new Float32Array(calls.length * 30);
      const buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.bufferData(gl.ARRAY_BUFFER, vertices.byteLength, gl.DYNAMIC_DRAW);
      const at = gl.getAttribLocation(program, 'at'), uva = gl.getAttribLocation(program, 'uva');
      gl.enableVertexAttribArray(at);
      gl.enableVertexAttribArray(uva);
      gl.vertexAttribPointer(at, 2, gl.FLOAT, false, 20, 0);
      gl.vertexAttribPointer(uva, 3, gl.FLOAT, false, 20, 8);
      gl.uniform2f(gl.getUniformLocation(program, 'scale'), 2 / W, 2 / H);
      const n = calls.length;
      return loop(300, () => {
        gl.clearColor(0x3c / 255, 0x3f / 255, 0x44 / 255, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        for (let i = 0, p = 0, o = 0; i < n; ++i, p += 13) {
          const q = i * 4, pw = picture[q + 2], ph = picture[q + 3];
          let u0 = picture[q] + list[p + 1] * pw, v0 = picture[q + 1] + list[p + 2] * ph;
          let u1 = u0 + list[p + 3] * pw, v1 = v0 + list[p + 4] * ph;
          if (list[p + 11]) [u0, u1] = [u1, u0];
          if (list[p + 12]) [v0, v1] = [v1, v0];
          const hx = list[p + 7] / 2, hy = list[p + 8] / 2, cx = list[p + 5] + hx, cy = list[p + 6] + hy;
          const a = (list[p + 9] * Math.PI) / 180, c = Math.cos(a), s = Math.sin(a), alpha = list[p + 10];
          const ax = c * hx, ay = s * hx, bx = -s * hy, by = c * hy;
          const corner = (X, Y, u, v) => {
            vertices[o++] = X; vertices[o++] = Y; vertices[o++] = u; vertices[o++] = v; vertices[o++] = alpha;
          };
          corner(cx - ax - bx, cy - ay - by, u0, v0);
          corner(cx + ax - bx, cy + ay - by, u1, v0);
          corner(cx - ax + bx, cy - ay + by, u0, v1);
          corner(cx - ax + bx, cy - ay + by, u0, v1);
          corner(cx + ax - bx, cy + ay - by, u1, v0);
          corner(cx + ax + bx, cy + ay + by, u1, v1);
        }
        gl.bufferSubData(gl.ARRAY_BUFFER, 0, vertices);
        gl.drawArrays(gl.TRIANGLES, 0, n * 6);
      });
    }
  }, lines);
  await context.close();
  return result;
}

