// The service worker that lets the game start with no network after one visit: it keeps every
// file of the site in a cache named after the build and answers from it first. The site build
// (web/site.js) writes every file's URL and SHA-256 into FILES and the build's fingerprint into
// VERSION, so a new build is a new sw.js: the browser installs it and it fills a new cache while
// the old build keeps playing. It takes over, as service workers do, once no page of the old build
// is open (the app closed, the tab closed), so a game whose script came from one build never gets
// its wasm from another; the old cache goes then.
//
// The page registers it only after every file has arrived, so the install takes them from the
// browser's HTTP cache instead of the network. Each is checked against its hash: a file from
// another build (an old page left in the HTTP cache) is fetched again, past the cache, and an
// install that still cannot have the build's own files fails and leaves the old copy in place.
'use strict';

const VERSION = 'unstamped';
const FILES = [];
const CACHE = 'sparklehome-' + VERSION;

async function sha256(buffer) {
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(url, hash) {
  for (const mode of ['force-cache', 'reload']) {
    const res = await fetch(url, { cache: mode, credentials: 'same-origin' });
    if (!res.ok) continue;
    const body = await res.arrayBuffer();
    // Only the type goes with it: the body is already decoded, its length and encoding are not the wire's.
    const type = res.headers.get('Content-Type') || 'application/octet-stream';
    if (await sha256(body) === hash) return new Response(body, { status: 200, headers: { 'Content-Type': type } });
  }
  throw new Error(`${url} is not this build's`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async ([url, hash]) => cache.put(url, await fetchChecked(url, hash))));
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
