// Keeps the site for offline starts: every file of it is cached when the worker installs, and
// served from the cache first. A new build has a new version, so its worker caches afresh
// and drops the old cache once it takes over. make_site.mjs fills in the version and files.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'marrowfen-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('marrowfen-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const url = new URL(request.url);
    const key = request.mode === 'navigate' || url.pathname.endsWith('/') ? new URL('index.html', self.registration.scope).href : request;
    const cached = await cache.match(key, { ignoreSearch: true });
    return cached || fetch(request);
  }));
});
