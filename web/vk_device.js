// What the game asks of the phone: the settings' storage, the language, the
// network, addresses to open. Part of the page's layer (vk.js).
'use strict';

window.vkDevice = (function () {
  // The settings in localStorage, which may throw (private mode, quota).
  const store = {
    warned: false,
    warn(e) {
      if (this.warned) return;
      this.warned = true;
      console.warn(`vurmakline: the settings cannot be kept in this browser (${e && e.message}); ` +
                   'playing on, they last for this visit');
    },
    read(item) {
      try {
        return localStorage.getItem(item) || '';
      } catch (e) {
        this.warn(e);
        return null;
      }
    },
    write(item, text) {
      try {
        localStorage.setItem(item, text);
        return true;
      } catch (e) {
        this.warn(e);
        return false;
      }
    },
  };

  const device = {
    language: () => (navigator.languages && navigator.languages[0]) || navigator.language || '',
    online: () => navigator.onLine,
    open: (address) => { window.open(address, '_blank', 'noopener'); },
  };

  return { store, device };
})();
