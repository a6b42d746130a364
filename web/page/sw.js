// The game offline: every file of this build, by its content-hashed name, from one cache. A new
// build installs beside the old one and takes over when the page next starts (no skipWaiting), so
// a running game never mixes two builds.
"use strict";
const CACHE = "rovaro-{{version}}";
const FILES = {{files}};

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("rovaro-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

const page = new URL("./", self.location).href;
const own = new Set(FILES.map((f) => new URL(f, self.location).href));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  // The page at any address of its folder (?lang=fr, ?seed=3) is the cached page.
  const key = request.mode === "navigate" && (url.href.split(/[?#]/)[0] === page || url.pathname.endsWith("/index.html"))
    ? page : url.origin + url.pathname;
  // The backup server and anything else not of this build go to the network as usual.
  if (!own.has(key)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key))
    .then((hit) => hit || fetch(request)));
});
