// The service worker that lets the game start with no network after one visit: it keeps every
// file of the site in a cache named after the build and answers from it first. The site build
// writes the build's fingerprint into VERSION, so a new build is a new sw.js: the browser installs
// it and it fills a new cache while the old build keeps playing. It takes over, as service workers
// do, once no page of the old build is open (the app closed, the tab closed), so a game whose
// script came from one build never gets its wasm from another; the old cache goes then.
'use strict';

const VERSION = 'unstamped';
const CACHE = 'sparklehome-' + VERSION;

// The game cannot start without these; the rest are kept when they exist.
const NEEDED = ['./', 'index.html', 'page.js', 'sparklehome.js', 'sparklehome.wasm', 'sparklehome.data'];
const WANTED = ['manifest.webmanifest', 'web-loading.png', 'web-turn.png', 'web-icon-192.png',
  'web-icon-512.png', 'gallery.html', 'gallery.js', 'pictures-2x.json', 'pictures-2x.pack'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // "reload" skips the HTTP cache, so the new cache never holds a file of the previous build.
    await cache.addAll(NEEDED.map((u) => new Request(u, { cache: 'reload' })));
    await Promise.all(WANTED.map((u) => cache.add(new Request(u, { cache: 'reload' })).catch(() => {})));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('sparklehome-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's own options (?seed, ?autoplay...) do not make another page.
    const hit = await cache.match(req, { ignoreSearch: req.mode === 'navigate' });
    if (hit) return hit;
    const res = await fetch(req);
    // Files fetched later (a ?script file, say) are kept too, for the next offline start.
    if (res.ok && res.type === 'basic') cache.put(req, res.clone()).catch(() => {});
    return res;
  })());
});
