// Where the phone tests touch the game, and what they set up around it.
//
// Places are fractions of the game's screen from its bottom-left corner, as
// the game lays it out; a phone's touches are CSS pixels from the top-left.
export const PLACES = {
  start: [0.5, 0.11],
  wheel: [0.5, 0.08],
  stopNo: [0.65, 0.485],
  yellow: [0.395, 0.51],
  // The end-of-run screen takes a tap anywhere.
  endTap: [0.5, 0.5],
};

export const onPhone = (phone, [fx, fy]) => [phone.width * fx, phone.height * (1 - fy)];

// A localStorage that throws (private mode, a full quota): the settings the
// game stored before are set first, then the functions named refuse. The
// test reads what is really stored through window.storedSettings().
export const STORED_SETTINGS = 'recordDistance1=4500\ncvetCar=1\n';
export const STORAGE_REFUSALS = [
  { name: 'reading and writing throw', throws: ['getItem', 'setItem'] },
  { name: 'only writing throws (a full quota)', throws: ['setItem'] },
];
export function refuseStorage([names, text]) {
  const real = { get: Storage.prototype.getItem, set: Storage.prototype.setItem };
  if (real.get.call(localStorage, 'vurmakline.settings') === null) real.set.call(localStorage, 'vurmakline.settings', text);
  Object.defineProperty(window, 'storedSettings', { value: () => real.get.call(localStorage, 'vurmakline.settings') });
  for (const name of names)
    Storage.prototype[name] = function () { throw new DOMException('storage refused', 'QuotaExceededError'); };
}
// The record the menu shows of those settings, when it could read them.
export const recordShown = (readable) => (readable ? 'BEST RESULT 300 METERS' : 'NO RECORD YET');

// Every source the page's sound layer starts, with its clip, whether it
// loops and the state of the context it starts in, gathered in window.soundsStarted (run before
// the page's scripts).
export function watchSoundsStarted() {
  window.soundsStarted = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const clip = window.vkSound ? vkSound.paths[vkSound.buffers.indexOf(this.buffer)] : null;
    window.soundsStarted.push({ clip, loop: this.loop, state: this.context.state });
    return start.apply(this, args);
  };
}
