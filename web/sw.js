// Keeps every file of the build, so the installed game starts offline. The
// cache's name is made of the files' contents (the build writes it and the
// list): a new build installs beside the old one and replaces it whole once
// it holds every file.
const CACHE = "@CACHE@";
const FILES = ["@FILES@"];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Asked again of the server, which answers "not modified" for what the
      // page has just loaded and sends a new build's files whole.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('vurmakline-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own query (?demo-ads, ?seed=) names the same files.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
