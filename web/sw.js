// The page's service worker: keeps the page's files in a cache named for this
// build, answers the page's requests from it (so a reload without a network
// works), and on a new build's first visit fills the new cache and drops the old.
// The build writes the cache's name and the file list in (web/service_worker.cmake).
'use strict';
const CACHE = 'morvante-@CACHE_VERSION@';
const FILES = [@SITE_FILES@];

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so that the new cache holds the new files.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('morvante-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first: its files are one build's, so the page, its script and its
// wasm always match; anything not in it goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
