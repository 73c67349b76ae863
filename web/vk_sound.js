// The game's sound through Web Audio, started at the first touch as browsers
// require (at its end: a touch's start does not let a page play sound). Part
// of the page's layer (vk.js).
'use strict';

window.vkSound = (function () {
  // Safari before 14.1 has Web Audio by its old name, and decodes a clip
  // only for the callbacks it is given (no promise).
  const AudioContextType = () => window.AudioContext || window.webkitAudioContext;
  const decoded = (context, bytes) => new Promise((resolve, reject) => {
    const promised = context.decodeAudioData(bytes, resolve, reject);
    if (promised && typeof promised.then === 'function') promised.then(resolve, reject);
  });
  // A context stands still, for the next touch to start, while suspended
  // (before the first touch) or interrupted (iOS: a call, another app's sound).
  const standsStill = (context) => context.state !== 'running' && context.state !== 'closed';

  return {
    context: null,
    paths: [],
    buffers: [],
    voices: new Map(),
    gains: new Map(),
    paused: false,
    touched: false,
    leaving: false,
    // How long a one-shot asked for while the context was on its way to
    // running may wait for it (kept in game time by its length meanwhile).
    kWaitMs: 500,
    clip(id, path) { this.paths[id] = path; },
    open() {
      if (this.context) return;
      try {
        const Context = AudioContextType();
        if (!Context) throw new Error('no Web Audio in this browser');
        this.context = new Context();
        this.context.addEventListener('statechange', () => { if (this.context.state === 'running') this.running(); });
        if (this.paused) this.context.suspend();
      } catch (e) {
        console.warn(`vurmakline: no sound (${e.message}); playing without sound`);
      }
    },
    // The clips are files of the site (their lengths came in the assets
    // package), fetched once the first frame is up. Resolves when every one
    // has arrived and is decoded, or has failed with its message.
    decodeAll() {
      if (!this.context) return Promise.resolve();
      return Promise.all(this.paths.map((path, id) => fetch(path)
        .then((response) => {
          if (!response.ok) throw new Error(`the server answered ${response.status}`);
          return response.arrayBuffer();
        })
        .then((bytes) => decoded(this.context, bytes))
        .then(
          (buffer) => {
            this.buffers[id] = buffer;
            // A loop asked for before its clip was ready starts now.
            for (const [voice, v] of this.voices) if (v.clip === id && v.loop && !v.node) this.play(voice, v);
          },
          (e) => { if (!this.leaving) console.error(`vurmakline: missing or broken asset: ${path}: ${e}`); })));
    },
    unlock() {
      this.touched = true;
      if (this.context && standsStill(this.context) && !this.paused) this.context.resume();
    },
    // The context runs: the one-shots that waited for it start.
    running() {
      const now = performance.now();
      for (const [voice, v] of this.voices) if (!v.node && v.waiting !== null && now - v.waiting <= this.kWaitMs) this.play(voice, v);
    },
    play(voice, v) {
      const buffer = this.buffers[v.clip];
      if (!this.context || !buffer) return;
      const node = this.context.createBufferSource();
      node.buffer = buffer;
      node.loop = v.loop;
      node.playbackRate.value = v.pitch;
      // A voice keeps its gain node: a contact sound started again and again
      // makes only the one-shot source node anew.
      let gain = this.gains.get(voice);
      if (!gain) {
        gain = this.context.createGain();
        gain.connect(this.context.destination);
        this.gains.set(voice, gain);
      }
      gain.gain.value = v.volume;
      node.connect(gain);
      node.onended = () => { if (this.voices.get(voice) === v && !v.loop) this.voices.delete(voice); };
      node.start();
      v.node = node;
      v.gain = gain;
    },
    start(voice, clip, volume, pitch, loop) {
      this.stop(voice);
      const v = { clip, volume, pitch, loop, node: null, gain: null, waiting: null };
      this.voices.set(voice, v);
      if (!this.context) return;
      // Before the first touch the context stands still: a one-shot would be
      // heard late, so only loops wait for it. After the touch it is on its
      // way to running: the touch's own click waits for it.
      if (this.context.state === 'running' || loop) this.play(voice, v);
      else if (this.touched && !this.paused) v.waiting = performance.now();
    },
    stop(voice) {
      const v = this.voices.get(voice);
      if (!v) return;
      this.voices.delete(voice);
      if (v.node) { try { v.node.stop(); } catch (e) { /* never started */ } }
    },
    volume(voice, volume) {
      const v = this.voices.get(voice);
      // The game sets its engines' volumes in every frame, mostly unchanged.
      if (!v || v.volume === volume) return;
      v.volume = volume;
      if (v.gain) v.gain.gain.value = volume;
    },
    pitch(voice, pitch) {
      const v = this.voices.get(voice);
      if (!v || v.pitch === pitch) return;
      v.pitch = pitch;
      if (v.node) v.node.playbackRate.value = pitch;
    },
    pause(paused) {
      this.paused = paused;
      if (!this.context) return;
      if (paused) this.context.suspend();
      else if (this.touched) this.context.resume();
    },
  };
})();
