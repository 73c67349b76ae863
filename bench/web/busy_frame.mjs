// The busy run frame the benchmarks measure (web_bench.mjs, busy_profile.mjs):
// twelve traffic cars, a crossing with five pedestrians and smoke, the shared
// state set so before every frame, on a run started on the phone.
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

// Where the benchmarks of the desktop put the busy frame's traffic:
// Car_1_1 ... Car_4_3 at (x, y) with a heading.
const CROWD = [[-40, -150, 5], [-150, 100, 0], [-150, 180, -4], [-60, 150, 0], [-50, 250, 6], [-40, 350, 0],
               [40, -170, -5], [50, 200, 0], [60, 290, 3], [150, 50, 0], [155, 140, -3], [160, 230, 0]];
export function busyLines() {
  const lines = [];
  CROWD.forEach(([x, y, heading], i) => {
    const n = `${Math.floor(i / 3) + 1}_${(i % 3) + 1}`;
    lines.push(`BasicModule.xCar_${n} ${x}`, `BasicModule.yCar_${n} ${y}`, `BasicModule.ugolCar_${n} ${heading}`);
  });
  lines.push('BasicModule.carX 0', 'BasicModule.ugolPovorota 0', 'BasicModule.speedCar 500', 'BasicModule.isprCar 10',
             'Perehod.PerehodY 300', 'Perehod.newGenerate false');
  for (let k = 1; k <= 5; ++k) lines.push(`Chel${k}.inicChel true`);
  return lines.join('\n');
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
    const gl = glCanvas.getContext('webgl', { alpha: false, antialias: false });
    let webgl = null;
    if (gl) {
      const shader = (type, text) => {
        const s = gl.createShader(type);
        gl.shaderSource(s, text);
        gl.compileShader(s);
        return s;
      };
      const program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER, `
        attribute vec2 corner; uniform mat3 place; uniform vec4 source; varying vec2 uv;
        void main() { uv = source.xy + corner * source.zw; vec3 p = place * vec3(corner - 0.5, 1.0);
                      gl_Position = vec4(p.x / ${W}.0 * 2.0 - 1.0, 1.0 - p.y / ${H}.0 * 2.0, 0.0, 1.0); }`));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER, `
        precision mediump float; uniform sampler2D picture; uniform float alpha; varying vec2 uv;
        void main() { vec4 c = texture2D(picture, uv); gl_FragColor = vec4(c.rgb, c.a * alpha); }`));
      gl.linkProgram(program);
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
    }
    const count = (pattern) => Object.entries(shown.objects).filter(([n, o]) => pattern.test(n) && o.shown).length;
    return { game, canvas2d, webgl, sprites: calls.length, cars: count(/^Car_\d_\d$/), pedestrians: count(/^Chel\d$/) };
  }, busyLines());
  await context.close();
  return result;
}

