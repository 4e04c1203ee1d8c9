// Keeps the game's files so it starts offline once loaded: the cache answers first, and each
// answer from the network refreshes it for the next start. A new build renames the cache.
const cacheName = 'restaurant-v1';
const files = ['./', 'index.html', 'manifest.webmanifest', 'icon-256.png', 'icon-512.png',
               'restaurant.js', 'restaurant.wasm', 'restaurant.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name)))));
  self.clients.claim();
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The query string holds the game's arguments, not another file.
  const key = url.origin + url.pathname;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const cached = await cache.match(key);
    const fresh = fetch(event.request).then((response) => {
      if (response.ok) cache.put(key, response.clone());
      return response;
    });
    if (cached) {
      fresh.catch(() => {});
      return cached;
    }
    return fresh;
  }));
});
