// The sessions the page keeps: the last one played and, for each car type,
// the one in which its standing record was set (recordings of the game's
// scripted mode, app/replay/recording.h), in an IndexedDB database of the
// page's own, apart from the settings' localStorage. A storage that cannot
// be opened, refuses a write or is full costs nothing but the recording:
// one message on the console, and the settings are stored as ever. Part of
// the page's layer (vk.js).
'use strict';

const vkSessions = (() => {
  // A copy of the game elsewhere on the origin keeps its own.
  const kDatabase = `vk-sessions:${location.pathname}`;
  const kStore = 'recordings';
  // The game's bound of a recording (kMaxRecordingBytes): anything longer is none of its.
  const kMaxBytes = 4 * 1024 * 1024;
  let opened = null;
  let warned = false;

  const warnOnce = (e) => {
    if (warned) return;
    warned = true;
    console.warn(`vurmakline: the session is not kept: ${e && e.message ? e.message : e}`);
  };

  function database() {
    if (!opened) {
      opened = new Promise((resolve, reject) => {
        const request = indexedDB.open(kDatabase, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(kStore);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the database is blocked'));
      });
      opened.catch(() => { opened = null; });
    }
    return opened;
  }

  // One transaction over the store; resolves with the request's result once it is done.
  async function transact(mode, act) {
    const db = await database();
    return new Promise((resolve, reject) => {
      const t = db.transaction(kStore, mode);
      const request = act(t.objectStore(kStore));
      t.oncomplete = () => resolve(request && request.result);
      t.onerror = () => reject(t.error);
      t.onabort = () => reject(t.error || new Error('the write was given up'));
    });
  }

  return {
    // Keeps `text` as the last session and as the record session of each car
    // type in `cars` (digits). Resolves true when kept, false (with one
    // message) when the storage would not.
    async keep(text, cars) {
      if (!text || text.length > kMaxBytes) return false;
      try {
        await transact('readwrite', (store) => {
          let last = null;
          for (const name of ['last', ...[...cars].map((c) => `record-car-${c}`)]) last = store.put(text, name);
          return last;
        });
        return true;
      } catch (e) {
        warnOnce(e);
        return false;
      }
    },
    // The kept recording `name` ('last', 'record-car-N'), or null.
    async read(name) {
      try {
        const text = await transact('readonly', (store) => store.get(name));
        return typeof text === 'string' && text.length <= kMaxBytes ? text : null;
      } catch (e) {
        warnOnce(e);
        return null;
      }
    },
  };
})();
