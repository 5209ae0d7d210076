// Keeps the whole site in the browser's cache, so the game starts and plays without a
// connection. The cache is named after this build: a new build's worker fills its own cache in
// the background and takes over at once, removing the older caches; a page already running
// has everything it needs loaded, so the new build is what the next start shows.
const CACHE = "quorvel-@QUORVEL_SITE_VERSION@-@QUORVEL_SITE_BUILD@";
const SITE = [
  "./",
  "index.html",
  "quorvel.js",
  "quorvel.wasm",
  "quorvel.data",
  "manifest.webmanifest",
  "icons/icon-192.png",
  "icons/icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(SITE))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

// The cached copy first; what is not cached (or an address the site does not know) goes to the
// network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, { ignoreSearch: true }).then((cached) => cached || fetch(event.request))
  );
});
