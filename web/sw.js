// Keeps every file of the build, so the installed game starts offline. The
// cache's name is made of the worker's scope and the files' contents (the
// build writes the digest and the list): a new build installs beside the old
// one and replaces it whole once it holds every file. A copy of the game
// under another path of the same origin has caches of its own scope, which
// this worker never touches.
const OURS = `vurmakline ${self.registration.scope} `;
// The page reads the build from this line (web/vk_update.js).
const BUILD = "@BUILD@";
const CACHE = OURS + BUILD;
const FILES = ["@FILES@"];
// The page's policy, as its meta element states it: the page goes out with
// it as the server sends it, wherever the files were copied from.
const POLICY = "@POLICY@";

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Asked again of the server, which answers "not modified" for what the
      // page has just loaded and sends a new build's files whole.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

// A cache of the builds before the scope was in the name ("vurmakline-"
// and the digest) is ours when it holds our scope's page.
const oldOfOurs = (key) => key.startsWith('vurmakline-') &&
  caches.open(key).then((cache) => cache.match(self.registration.scope)).then(Boolean);

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.map(async (key) => {
        if ((key.startsWith(OURS) && key !== CACHE) || (await oldOfOurs(key))) await caches.delete(key);
      })))
      .then(() => self.clients.claim()));
});

function withPolicy(response) {
  if (!(response.headers.get('Content-Type') || '').startsWith('text/html')) return response;
  const headers = new Headers(response.headers);
  headers.set('Content-Security-Policy', POLICY);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own query (?demo-ads, ?seed=) names the same files.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => (hit ? withPolicy(hit) : fetch(request))));
});
