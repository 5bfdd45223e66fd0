// Keeps the game playable offline: on install it stores every file of the site (the list and the
// version are written in when the site is assembled), then answers from that store first. The
// time request (a request for the site's root that is not a page load) always goes to the server,
// whose Date the daily bonus reads.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'tibble-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('tibble-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (url.pathname === scope.pathname && request.mode !== 'navigate') return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((stored) => stored || fetch(request))));
});
