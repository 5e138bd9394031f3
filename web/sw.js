// Keeps the page, the code and the assets for offline play after the first visit. A new build
// comes with a new version here, so the next visit replaces the whole cached copy.
const VERSION = 'hueville-@HUEVILLE_BUILD_ID@';
// The program the page runs (its registration names it): with threads where the page is
// cross-origin isolated, without elsewhere. Only that one is kept.
const PROGRAM = new URL(self.location.href).searchParams.get('program') === 'hueville-threads'
  ? ['hueville-threads.js', 'hueville-threads.wasm', 'hueville-threads.worker.js']
  : ['hueville.js', 'hueville.wasm'];
const FILES = ['./', 'index.html', 'hueville-data.js', 'hueville.data', 'manifest.webmanifest',
               'icons/icon-192.png', 'icons/icon-512.png'].concat(PROGRAM);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key !== VERSION).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The program and its assets from the cache; anything else (the catalogue, settings.json, the
// music) from the network first, kept for offline use, and from the cache when offline.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(VERSION).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => {
    const path = new URL(request.url).pathname;
    const fixed = FILES.some((file) => path.endsWith('/' + file.replace('./', '')));
    if (hit && fixed) return hit;
    return fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }).catch(() => hit || Response.error());
  })));
});
