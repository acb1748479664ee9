// Keeps the build in a cache named after it, so the game starts with no network after one visit.
// scripts/build-web.sh writes the build's name (a hash of its files) over the placeholder below: a
// new build is a new worker, which caches the new files and drops the old caches. Only the build's
// own files are answered from the cache; anything else (a harness script) goes to the network.
var BUILD = "@OATVALE_BUILD@";
var CACHE = "oatvale-" + BUILD;
var FILES = ["index.html", "oatvale.js", "oatvale.wasm", "oatvale.data", "manifest.webmanifest",
             "icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Asked of the server again, so a new build is never stored with an old build's files; an
    // unchanged file comes from the HTTP cache the page's own download just filled (a 304).
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "no-cache" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("oatvale-") === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function buildFile(request) {
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return null;
  var scope = new URL(self.registration.scope).pathname;
  if (url.pathname.indexOf(scope) !== 0) return null;
  var name = url.pathname.slice(scope.length) || "index.html";
  // The page with any query (?lang=ru, ?script=...) is the same page.
  if (name === "index.html") return "index.html";
  return FILES.indexOf(name) >= 0 && !url.search ? name : null;
}

self.addEventListener("fetch", function (event) {
  var name = buildFile(event.request);
  if (!name) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) { return hit || fetch(event.request); });
  }));
});
