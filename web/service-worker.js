// Keeps the page's files in the browser's cache, so that a second visit and
// a reload without a network work: every file is answered from the cache
// when it is there and fetched anew behind it, so that the next load has the
// newest build.
'use strict';

const CACHE = 'tessavar-page';
const FILES = [
  './', 'index.html', 'page.js', 'style.css', 'tessavar.js', 'tessavar.wasm', 'favicon.svg',
  'manifest.webmanifest', 'demo/VELDRIN.Q', 'demo/VELDRIN.ARR', 'demo/VELDRIN.DAT', 'demo/COPY',
  'demo/GHV.BIN',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The address's query and fragment name a screen, not another file.
    const key = new URL(request.url);
    key.search = '';
    key.hash = '';
    const cached = await cache.match(key.href);
    const fresh = fetch(request).then((response) => {
      if (response.ok) cache.put(key.href, response.clone());
      return response;
    });
    if (cached) {
      fresh.catch(() => {});
      event.waitUntil(fresh.then(() => {}, () => {}));
      return cached;
    }
    return fresh;
  }));
});
