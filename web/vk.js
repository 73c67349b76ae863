// The page's layer between the browser and the game (vurmakline.wasm): the
// game in the page (canvas size, touch and the Back key, the frame clock,
// the scripted mode) over vk_text.js, vk_atlas.js, vk_pictures.js,
// vk_draw.js, vk_pack.js, vk_behind.js, vk_sound.js, vk_device.js,
// vk_screen.js and vk_pause.js. The game calls it all as `vkWeb`.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const { canvas } = vkDraw;
  const cString = (ptr) => Module.UTF8ToString(ptr);

  const started = { game: false, first: false, quit: false, frames: 0, layouts: 0, shown: 0, allArt: 0 };
  let screenW = 0, screenH = 0;
  let last = null;
  let holding = false;
  // The quit under way (leave), the page gone (pagehide) and the frame clock
  // stopped for it, and how many entries of the tab's history are the game's.
  let leaving = false, gone = false, asleep = false;
  let ownEntries = 1;
  const kLeaveMs = 2000;
  // Watching a kept session (?replay=last): its own frames at its own screen.
  let watching = false;

  // The safe area's pixels, no wider than the game's shape (vk_screen.js).
  const wantedSize = vkScreen.wanted;

  // A resize or a turn lays the game out again for the new screen before the
  // next frame; what is being played goes on as it was.
  function relayoutIfDue() {
    if (watching) return;
    const [w, h] = wantedSize();
    if (w === screenW && h === screenH) return;
    Module._vk_resize(w, h);
    screenW = w;
    screenH = h;
    canvas.width = w;
    canvas.height = h;
    fitCanvas();
    vkPictures.forget();
    holding = false;
    ++started.layouts;
  }

  const fitCanvas = () => vkScreen.fit(canvas, screenW, screenH);

  function toCanvas(e) {
    const r = canvas.getBoundingClientRect();
    return [((e.clientX - r.left) * canvas.width) / r.width, ((e.clientY - r.top) * canvas.height) / r.height];
  }

  // The fingers on the canvas (a mouse and a pen too), in the order they
  // went down, each where it is in the page. The game has one pointer: the
  // finger that went down last. A finger put down takes it from the one that
  // had it, and when the pointer's finger lifts while others stay, the
  // pointer goes to the latest of them: a release where the pointer was and a
  // press where it goes, so the game's presses and releases stay those of one
  // pointer. Only the last finger up leaves the pointer up.
  const fingers = [];
  const pointerFinger = () => fingers[fingers.length - 1];

  function listen() {
    canvas.addEventListener('pointerdown', (e) => {
      if (fingers.some((f) => f.id === e.pointerId)) return;
      const held = pointerFinger();
      if (held) Module._vk_pointer(2, ...toCanvas(held));
      fingers.push({ id: e.pointerId, clientX: e.clientX, clientY: e.clientY });
      canvas.setPointerCapture(e.pointerId);
      Module._vk_pointer(0, ...toCanvas(e));
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      const f = fingers.find((g) => g.id === e.pointerId);
      // A mouse or pen moved over the canvas with nothing down.
      if (!f) {
        if (fingers.length === 0 && e.isPrimary) Module._vk_pointer(1, ...toCanvas(e));
        return;
      }
      f.clientX = e.clientX;
      f.clientY = e.clientY;
      if (f === pointerFinger()) Module._vk_pointer(1, ...toCanvas(e));
    });
    const lifted = (e) => {
      const i = fingers.findIndex((f) => f.id === e.pointerId);
      if (i < 0) return;
      const hadPointer = i === fingers.length - 1;
      fingers.splice(i, 1);
      if (!hadPointer) return;
      Module._vk_pointer(2, ...toCanvas(e));
      const next = pointerFinger();
      if (next) Module._vk_pointer(0, ...toCanvas(next));
    };
    for (const type of ['pointerup', 'pointercancel']) canvas.addEventListener(type, lifted);
    // Sound may start only in an event that lets a page play it: a touch's
    // end (its start does not), a click, a key.
    // The sound opens behind the first frame, or at the first such event
    // if that comes sooner.
    // WebKit's Back passes over an entry a page added before its first touch
    // or key, so the entry for Back is held once more at that first one.
    let heldAfterInput = false;
    for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
      addEventListener(type, () => {
        openSound();
        vkSound.unlock();
        if (heldAfterInput || started.quit) return;
        heldAfterInput = true;
        ownEntries += 1;
        history.pushState({ vurmakline: ownEntries }, '');
      }, { capture: true, passive: true });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // The phone's Back: a history entry is held while the game runs; going
    // back from it is a press of the back key, and the entry is held again.
    // Its state counts the game's entries up to it: the one the page loaded
    // on and the held one, or more after a reload on a held entry.
    const at = history.state && history.state.vurmakline;
    ownEntries = (Number.isInteger(at) ? at : 1) + 1;
    history.pushState({ vurmakline: ownEntries }, '');
    addEventListener('popstate', () => {
      if (started.quit) return;
      Module._vk_back(1);
      requestAnimationFrame(() => Module._vk_back(0));
      history.pushState({ vurmakline: ownEntries }, '');
    });
    // The frame clock stops only once the page is gone (closed, or left for
    // the page before); a page the browser kept and brings back plays on,
    // on the entry it loaded on, so the entry for Back is held again.
    addEventListener('pagehide', () => { gone = true; });
    addEventListener('pageshow', (e) => {
      if (!e.persisted || !gone) return;
      gone = false;
      if (leaving) stay();
      if (!(history.state && history.state.vurmakline)) history.pushState({ vurmakline: ownEntries }, '');
      if (asleep) {
        asleep = false;
        last = null;
        requestAnimationFrame(tick);
      }
    });
    // The keyboard's keys, by their place in the game's KeySource
    // (platform/keys.h); the system's key repeat is no new press.
    const KEYS = { ArrowLeft: 0, a: 1, A: 1, ArrowRight: 2, d: 3, D: 3, Enter: 4, ' ': 5, p: 6, P: 6, Escape: 7, Backspace: 8 };
    const key = (e, down) => {
      if (!(e.key in KEYS) || e.ctrlKey || e.metaKey || e.altKey) return;
      e.preventDefault();
      if (down && e.repeat) return;
      Module._vk_key(KEYS[e.key], down ? 1 : 0);
    };
    addEventListener('keydown', (e) => key(e, true));
    addEventListener('keyup', (e) => key(e, false));
    document.addEventListener('visibilitychange', () => {
      Module._vk_focus(document.hidden ? 0 : 1);
      if (document.hidden) vkDevice.phone.hidden();
      if (document.hidden) keepSession();
      last = null;
    });
    addEventListener('pagehide', keepSession);
    // Another tab of the game saved its settings.
    addEventListener('storage', () => Module._vk_stored_elsewhere());
    // Fingers lifted outside the page, a lost focus: nothing stays held.
    addEventListener('blur', () => { for (let k = 0; k <= 8; ++k) Module._vk_key(k, 0); });
    addEventListener('resize', fitCanvas);
  }

  function tick(now) {
    if (started.quit) return;
    if (gone) {
      asleep = true;
      return;
    }
    requestAnimationFrame(tick);
    if (document.hidden) return;
    // The next frame waits for the first to reach the screen: drawn now, it
    // would be drawn into the way of that first paint.
    if (started.first && !vkBehind.firstShown()) return;
    const seconds = last === null ? 0 : (now - last) / 1000;
    last = now;
    relayoutIfDue();
    if (hooks.beforeFrame) hooks.beforeFrame();
    const t0 = performance.now();
    // A frame that met a picture not yet rasterised waits for it: the game
    // stands still and the frame is drawn again.
    if (!holding && Module._vk_frame(seconds) && !leaving) {
      if (watching) {
        // The recording is over, or Back ended it: the game itself.
        started.quit = true;
        location.replace(location.pathname);
        return;
      }
      leave();
    }
    if (!holding) vkDevice.phone.afterFrame(Module._vk_run_phase(), Module._vk_felt());
    const whole = render();
    vkPause.place(canvas, started.first);
    if (hooks.afterFrame) hooks.afterFrame(performance.now() - t0);
    if (whole) {
      drawn();
    } else if (holding) {
      // The frame is drawn again as soon as its pictures are there, not a
      // screen refresh later.
      const layout = started.layouts;
      vkPictures.settled().then(() => {
        if (holding && !started.quit && layout === started.layouts && render()) drawn();
      });
    }
  }

  // Leaving the game (YES in the quit dialog; the settings are stored
  // already): the window closes where the browser lets the page close it (a
  // window a page's script opened; the held entry makes any tab two); else the
  // tab goes back past the game's entries when there is a page before them,
  // as the phone's Back would; else the game plays on in the menu. Frames go
  // on until the page is gone, so nothing stands dead on the screen.
  // What is cut off by the page being left (a clip's fetch, a picture's
  // decoding) is not missing: nothing says so while the page is leaving.
  function setLeaving(on) {
    leaving = on;
    vkSound.leaving = on;
    vkPictures.leaving = on;
  }

  function leave() {
    setLeaving(true);
    window.close();
    if (window.closed) return;
    // The game's entries are the last of the tab's history (holding one
    // drops those after it).
    if (history.length <= ownEntries) {
      stay();
      return;
    }
    history.go(-ownEntries);
    // A going back that never comes about leaves the game playing on.
    setTimeout(() => { if (leaving && !gone) stay(); }, kLeaveMs);
  }

  function stay() {
    setLeaving(false);
    Module._vk_quit_refused();
  }

  // Draws the game's frame: true when it is whole. One that met a picture
  // not rasterised yet is held; one that met a picture that cannot be built
  // stops the game.
  function render() {
    Module._vk_render();
    if (Module._vk_art_failed()) {
      assetFailed();
      return false;
    }
    holding = vkDraw.missing() > 0;
    return !holding;
  }

  // A whole frame is on the canvas. What follows the first frame of a start
  // or a layout is done only once that frame is on the screen (vk_behind.js),
  // so nothing stands between it being drawn and being shown.
  function drawn() {
    ++started.frames;
    if (!started.first) {
      started.first = true;
      canvas.style.visibility = 'visible';
      performance.mark('vk-first-frame');
      const firstKeys = vkPictures.keys();
      vkBehind.shown().then(() => behindFirstFrame(firstKeys));
    }
    if (started.shown !== started.layouts) {
      const layout = started.layouts;
      started.shown = layout;
      vkBehind.shown().then(() => checkRest(layout));
    }
  }

  // Opening the sound takes a while; nothing is heard before a touch. The
  // clips and the rest of the art are fetched now; the service worker, which
  // asks the server again for every file, only once they are in.
  let soundOpened = false;
  function openSound() {
    if (soundOpened || !started.game) return;
    soundOpened = true;
    vkSound.open();
    Promise.all([vkSound.decodeAll(), vkPack.all()]).then(offlineCopy);
  }
  // The sound's opening is one call that cannot be cut (a cold browser's
  // first AudioContext takes tens of milliseconds): a task of its own.
  function behindFirstFrame(firstKeys) {
    vkPack.all();
    vkBehind.run([() => vkPictures.keepFirstFrame(firstKeys), tabIcon]);
    setTimeout(() => {
      const start = performance.now();
      openSound();
      performance.measure('vk-sound-open', { start, end: performance.now() });
    }, 0);
  }

  // The pictures not on the layout's first frame are checked once the rest
  // of the art is in, a few at a time: a missing or broken one stops the
  // game, as it does on the desktop. Then they are rasterised.
  async function checkRest(layout) {
    await vkPack.all();
    const count = Module._vk_art_count();
    const builds = [];
    for (let i = 0; i < count; ++i) builds.push(() => { if (layout === started.layouts) Module._vk_art_key(i); });
    await vkBehind.run(builds);
    if (layout !== started.layouts || started.quit) return;
    if (Module._vk_art_check() !== 0) {
      assetFailed();
      return;
    }
    vkPictures.rasteriseRest(() => { started.allArt = layout; });
  }

  // A picture missing or broken (its message is on the console): the game stops.
  function assetFailed() {
    document.body.dataset.failed = 'asset';
    started.quit = true;
  }

  function startAt(w, h) {
    screenW = w;
    screenH = h;
    canvas.width = w;
    canvas.height = h;
    fitCanvas();
    const seed = params.has('seed') ? Number(params.get('seed')) : Math.floor(Math.random() * 2 ** 52);
    if (Module._vk_start(w, h, params.has('demo-ads') ? 1 : 0, seed) !== 0) {
      assetFailed();
      return false;
    }
    ++started.layouts;
    performance.mark('vk-started');
    return true;
  }

  // A picture whose file is in the art still on its way waits for it.
  vkPictures.holdBy((index) => (vkPack.here(cString(Module._vk_art_file(index))) ? null : vkPack.all()));

  function startGame() {
    if (!startAt(...wantedSize())) return;
    started.game = true;
    listen();
    // The first frame asks for its pictures now, not a screen refresh later.
    tick(performance.now());
  }

  // The session being played, as the game records it, kept by the page
  // (vk_sessions.js) when it goes to the background or away.
  function keepSession() {
    if (!started.game || watching) return;
    const text = cString(Module._vk_recording());
    if (text) vkSessions.keep(text, cString(Module._vk_recording_records()));
  }

  // ?replay=last (or record-car-N): the kept session played for the player
  // to watch; Back ends it. Says why on the page when there is none to play.
  async function watchKept(name) {
    const text = /^(last|record-car-[1-4])$/.test(name) ? await vkSessions.read(name) : null;
    const said = text === null ? `error: no kept session '${echoed(name)}'` : (() => {
      const [t, n] = wasmText(text);
      try { return cString(Module._vk_replay_start(t, n)); } finally { Module._free(t); }
    })();
    if (said.startsWith('error: ')) {
      document.getElementById('dump').textContent = said;
      document.body.classList.add('refused');
      return;
    }
    if (said) console.warn(`vurmakline: ${said.slice('notes: '.length)}`);
    watching = true;
    screenW = Module._vk_replay_width();
    screenH = Module._vk_replay_height();
    canvas.width = screenW;
    canvas.height = screenH;
    fitCanvas();
    ++started.layouts;
    started.game = true;
    listen();
    tick(performance.now());
  }

  // The scripted mode: the headless mode's script and dump, in the browser.
  // Its options are the desktop's command line's, each read by the same
  // reader in the game (app/option_reader.h), which refuses what the desktop
  // refuses with the same message: width and height are its --screen, dt,
  // seed, lang and network (true, false, or its text) the options of those
  // names. One not given is the browser's (seed: 1).
  const wasmText = (s) => {
    const n = Module.lengthBytesUTF8(s);
    const p = Module._malloc(n + 1);
    Module.stringToUTF8(s, p, n + 1);
    return [p, n];
  };
  function scriptOptions(o) {
    Module._vk_script_options_clear();
    const given = [];
    if (o.width != null || o.height != null) given.push(['--screen', `${o.width ?? 480}x${o.height ?? 800}`]);
    for (const name of ['dt', 'seed', 'lang']) if (o[name] != null) given.push([`--${name}`, String(o[name])]);
    if (o.network != null) given.push(['--network', typeof o.network === 'boolean' ? (o.network ? 'on' : 'off') : String(o.network)]);
    for (const [name, value] of given) {
      const [n] = wasmText(name), [v, length] = wasmText(value);
      try {
        const why = cString(Module._vk_script_option(n, v, length));
        if (why) return why;
      } finally {
        Module._free(n);
        Module._free(v);
      }
    }
    return '';
  }
  // Runs the script of `length` bytes at `p` in the game's memory with the options read.
  const runRead = (p, length, o) => cString(Module._vk_run_script(p, length, o.shuffle ? 1 : 0, o.demoAds ? 1 : 0));
  // Resolves with the dumps once the rest of the art is in: the headless
  // game checks all of it, as the desktop's does.
  async function runScript(text, o = {}) {
    const refused = scriptOptions(o);
    if (refused) return `error: ${refused}`;
    await vkPack.all();
    const [t, length] = wasmText(text);
    try {
      return runRead(t, length, o);
    } finally {
      Module._free(t);
    }
  }

  // The same with the script's screenshots: every picture of the script's
  // screen is rasterised first, as the desktop's offscreen renderer does, and
  // each `shot` is the canvas as a PNG data address.
  const shots = {};
  async function runScriptWithShots(text, o = {}) {
    const refused = scriptOptions(o);
    if (refused) return { dumps: `error: ${refused}`, shots: {} };
    const w = Number(o.width ?? 480), h = Number(o.height ?? 800);
    await vkPack.all();
    const count = Module._vk_script_art();
    if (count === 0) return { dumps: 'error: missing or broken asset', shots: {} };
    vkPictures.forget();
    await Promise.all(Array.from({ length: count }, (_, i) => vkPictures.request(i).ready));
    vkPictures.keepRasters();
    canvas.width = w;
    canvas.height = h;
    for (const k of Object.keys(shots)) delete shots[k];
    const [t, length] = wasmText(text);
    let dumps;
    try {
      dumps = runRead(t, length, o);
    } finally {
      Module._free(t);
    }
    vkPictures.forget();
    return { dumps, shots: { ...shots } };
  }

  // What the address's script may be: a file of the game's own site (no
  // data: or blob: address, no other site), of at most the desktop's 64 MiB
  // (app/script_file.h), all there within 10 s; else the message why not.
  const kMaxScriptBytes = 64 * 1024 * 1024;
  const kScriptSeconds = 10;
  // As the game's messages quote what they refuse: at most 60 bytes.
  function echoed(text) {
    const bytes = new TextEncoder().encode(text);
    if (bytes.length <= 60) return text;
    let cut = 60;
    while (cut > 0 && (bytes[cut] & 0xc0) === 0x80) --cut;
    return `${new TextDecoder().decode(bytes.subarray(0, cut))}...`;
  }
  async function fetchScript(name) {
    const says = (why) => { throw Object.assign(new Error(`the script: ${echoed(name)} ${why}`), { said: true }); };
    let url = null;
    try { url = new URL(name, location.href); } catch { /* said below */ }
    if (!url || url.origin !== location.origin || url.protocol !== location.protocol)
      says('is not a file of the game\'s own site (no data: or blob: address, no other site)');
    const stop = new AbortController();
    let late = false;
    const timer = setTimeout(() => {
      late = true;
      stop.abort();
    }, kScriptSeconds * 1000);
    try {
      const response = await fetch(url, { mode: 'same-origin', credentials: 'same-origin', signal: stop.signal });
      if (!response.ok) says(`cannot be read: the site answered ${response.status}`);
      if (Number(response.headers.get('content-length')) > kMaxScriptBytes) says('is larger than 64 MiB');
      const parts = [];
      let size = 0;
      for (const reader = response.body.getReader(); ;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > kMaxScriptBytes) {
          stop.abort();
          says('is larger than 64 MiB');
        }
        parts.push(value);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return bytes;
    } catch (e) {
      if (late) says(`did not arrive within ${kScriptSeconds} s`);
      if (e.said) throw e;
      says(`cannot be read (${e.message})`);
    } finally {
      clearTimeout(timer);
    }
  }

  // The scripted mode of the address (?script=NAME and the options of the
  // same names as runScript's); its dumps, or "error: " and why not, go on
  // the page (shown there when it is an error).
  async function scriptedPage() {
    const text = (name) => (params.has(name) ? params.get(name) : undefined);
    const o = {
      width: text('width'), height: text('height'), dt: text('dt'), seed: text('seed'), lang: text('lang'),
      network: text('network'), shuffle: params.has('shuffle-order'), demoAds: params.has('demo-ads'),
    };
    // The headless game checks all of the art, as the desktop's does.
    await vkPack.all();
    let dump = scriptOptions(o);
    if (dump) {
      dump = `error: ${dump}`;
    } else {
      try {
        const bytes = await fetchScript(params.get('script'));
        const p = Module._malloc(bytes.length + 1);
        Module.HEAPU8.set(bytes, p);
        try { dump = runRead(p, bytes.length, o); } finally { Module._free(p); }
      } catch (e) {
        dump = `error: ${e.message}`;
      }
    }
    const shown = document.getElementById('dump');
    shown.textContent = dump;
    document.body.classList.toggle('refused', dump.startsWith('error: '));
    document.body.dataset.scripted = 'done';
  }

  async function boot() {
    performance.mark('vk-runtime');
    const font = Module.FS.readFile('/assets/fonts/DejaVuSans-Bold.ttf');
    const face = new FontFace(vkText.FONT, font);
    await face.load();
    document.fonts.add(face);
    performance.mark('vk-font');
    if (params.has('script')) await scriptedPage();
    else if (params.has('replay')) await watchKept(params.get('replay'));
    else startGame();
    readyResolve();
  }

  // The benchmark's: called before each frame, and after it with the
  // milliseconds the game's frame and drawing took on the main thread.
  const hooks = { beforeFrame: null, afterFrame: null };

  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  const { drawList, drawBitmap } = vkDraw;
  window.vkWeb = {
    // What the game's wasm calls.
    measureRun: vkText.run, keepBlock: vkText.keepBlock, forgetBlock: vkText.forget, drawList, audio: vkSound, ...vkDevice,
    shot: (name) => { shots[name] = canvas.toDataURL('image/png'); },
    // What the tests and the benchmark call.
    runScript, runScriptWithShots, ready, state: started, hooks, drawBitmap,
    // The last session's recording: the one being played, else the one kept.
    lastRun: async () => (started.game && !watching && cString(Module._vk_recording())) || vkSessions.read('last'),
    dump: () => JSON.parse(cString(Module._vk_dump())),
    input: () => JSON.parse(cString(Module._vk_input())),
    set: (lines) => {
      const n = Module.lengthBytesUTF8(lines) + 1;
      const p = Module._malloc(n);
      Module.stringToUTF8(lines, p, n);
      try { return Module._vk_set(p) === 0; } finally { Module._free(p); }
    },
    pictures: vkPictures.list,
    record: vkDraw.record,
  };
  window.Module = {
    locateFile: (path) => path,
    onRuntimeInitialized: () => boot().catch((e) => {
      console.error(`vurmakline: ${e && e.message}`);
      document.body.dataset.failed = 'start';
    }),
  };

  // The tab's icon: an SVG the page would decode on its main thread while
  // the game starts, so it is named only once the first frame is up.
  function tabIcon() {
    const link = document.getElementById('tab-icon');
    link.type = 'image/svg+xml';
    link.href = 'icon.svg';
  }

  // The service worker keeps the build for offline starts (and a newer
  // build takes over through it: vk_update.js). It is asked for once the
  // first frame is up and the clips are in, so nothing of the start waits for
  // it; it then asks the server again for every file, which answers "not
  // modified" for what the page has just loaded: each file crosses the
  // network once.
  function offlineCopy() {
    if (!('serviceWorker' in navigator) || params.has('no-worker')) return;
    vkUpdate.keep().catch((e) => console.warn(`vurmakline: no offline copy (${e.message})`));
  }
})();
