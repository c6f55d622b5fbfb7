// The game's files on the page: fetches the asset packages that the site build listed in
// index.html (<script id="site">), the first one (the title screen) when the page asks and the
// others one after another once the title is up, and writes each into the game's /assets folder
// as it arrives.
// A scene asked for before its packages are written waits (the game holds its clock): its packages
// are fetched at once, ahead of the queue, and the page is told when they are there. Sound packages
// that no scene waits for (~Scene in web/packages.txt) come right after the title's pictures; the
// game asks whether a file is still coming (fileComing) and hears when files arrive (onArrived).
'use strict';

window.sparkleFiles = (function () {
  const site = JSON.parse(document.getElementById('site').textContent || '{}');
  const packages = site.packages || [];
  // The plain set makes every scene's first frame; the sharp one comes after (sharpen below).
  const setOf = (p) => p.sets['1x'];

  const state = new Map();  // name -> { promise, bytes, received, written }
  let fs = null;            // the game's FS once its runtime is there
  let queueStarted = false;
  const arrivedListeners = [];

  function entry(p) {
    if (!state.has(p.name)) state.set(p.name, { promise: null, bytes: null, received: 0, written: false });
    return state.get(p.name);
  }

  // A file the package shares with the loading screen (web/site.js): the picture the page already
  // asked for, from the browser's cache.
  async function fetchShared([name, url, size]) {
    const res = await fetch(url, { credentials: 'same-origin' });
    if (!res.ok) throw new Error(`${name}: HTTP ${res.status}`);
    const bytes = new Uint8Array(await res.arrayBuffer());
    if (bytes.length !== size) throw new Error(`${name}: ${bytes.length} of ${size} bytes`);
    return [name, bytes];
  }

  // Streams one package, counting what has arrived for the loading bar.
  function fetchPackage(p) {
    const e = entry(p);
    if (e.promise) return e.promise;
    const set = setOf(p);
    e.promise = (async () => {
      const shared = Promise.all((set.page || []).map(fetchShared));
      shared.catch(() => {});
      const res = await fetch(set.file, { credentials: 'same-origin' });
      if (!res.ok) throw new Error(`HTTP ${res.status}`);
      const bytes = new Uint8Array(set.bytes);
      const reader = res.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (e.received + value.length > bytes.length) throw new Error('longer than listed');
        bytes.set(value, e.received);
        e.received += value.length;
      }
      if (e.received !== bytes.length) throw new Error(`${e.received} of ${bytes.length} bytes`);
      e.shared = await shared;
      e.bytes = bytes;
      write(p);
      return bytes;
    })().catch((err) => {
      // The next ask tries again: a package that failed is not there, and its scene keeps waiting.
      e.promise = null;
      e.received = 0;
      console.warn(`sparklehome: cannot fetch the package ${p.name}: ${err.message}`);
      throw err;
    });
    return e.promise;
  }

  function write(p) {
    const e = entry(p);
    if (!fs || !e.bytes || e.written) return;
    for (const [name, offset, size] of setOf(p).files) {
      fs.writeFile('/assets/' + name, e.bytes.subarray(offset, offset + size));
    }
    for (const [name, bytes] of e.shared || []) fs.writeFile('/assets/' + name, bytes);
    e.written = true;
    e.bytes = e.shared = null;
    // A listener that gives true is done and leaves.
    for (let i = arrivedListeners.length - 1; i >= 0; i--) {
      if (arrivedListeners[i](p.name) === true) arrivedListeners.splice(i, 1);
    }
  }

  // The package of each file, for the game's question whether a file is still coming.
  const packageOf = new Map();
  for (const p of packages) for (const [name] of [...setOf(p).files, ...(setOf(p).page || [])]) packageOf.set(name, p);

  const needed = (scene) => packages.filter((p) => p.scenes.includes(scene));
  const sceneHere = (scene) => needed(scene).every((p) => entry(p).written);

  // One package at a time, in the listed order, so the one a scene waits for can have the line.
  async function fetchQueue() {
    for (const p of packages) {
      try {
        await fetchPackage(p);
      } catch {
        await new Promise((r) => setTimeout(r, 2000));
        return fetchQueue();
      }
    }
  }

  // Resolves once every package of `scene` is written into /assets (which waits for the game's FS),
  // fetching them, and again a second later after a failure.
  function whenHere(scene) {
    return new Promise((resolve) => {
      const check = () => {
        if (!sceneHere(scene)) return false;
        resolve();
        return true;
      };
      if (check()) return;
      arrivedListeners.push(check);
      const ask = () => Promise.all(needed(scene).map(fetchPackage)).catch(() => setTimeout(ask, 1000));
      ask();
    });
  }

  // The sharp pictures of a scene that is up, where the game draws at two pixels per design unit
  // (chosen from the screen, web/host/web_main.cpp): each of its packages' 2x set once, written into /assets/2x/, and
  // the pictures on screen take their twins' pixels in place, at the same size and place. Later
  // scenes load what is there directly. A set that failed is asked for again by the next scene.
  const sharp = new Map();  // package name -> promise
  // The sharp sets that came before the service worker answered the page, and whether it does now.
  const sharpPast = [];
  let workerKeeps = false;
  const underWorker = () => !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  const passAgain = (url) => fetch(url, { credentials: 'same-origin' })
    .then((res) => res.arrayBuffer())
    .catch((err) => console.warn(`sparklehome: the sharp pictures ${url} are not kept offline: ${err.message}`));
  // One package's sharp set, once: written into /assets/2x/, and the pictures on screen that have
  // their twins there take their pixels.
  function sharpOne(p) {
    const game = window.Module;
    const set = p.sets['2x'];
    if (!fs || !set || !game || !game._sparkle_web_density || game._sparkle_web_density() !== 2) return Promise.resolve();
    if (sharp.has(p.name)) return sharp.get(p.name);
    sharp.set(p.name, (async () => {
      const kept = underWorker();
      const res = await fetch(set.file, { credentials: 'same-origin' });
      if (!res.ok) throw new Error(`HTTP ${res.status}`);
      const bytes = new Uint8Array(await res.arrayBuffer());
      if (bytes.length !== set.bytes) throw new Error(`${bytes.length} of ${set.bytes} bytes`);
      if (!kept && workerKeeps) passAgain(set.file);
      else if (!kept) sharpPast.push(set.file);
      try {
        fs.mkdir('/assets/2x');
      } catch {}
      for (const [name, offset, size] of set.files) fs.writeFile('/assets/2x/' + name, bytes.subarray(offset, offset + size));
      // How many pictures took their twins' pixels, for whoever waits on it (bench/web/crops.js).
      game.sparkleSharpened = (game.sparkleSharpened || 0) + game._sparkle_web_sharpen();
    })().catch((err) => {
      sharp.delete(p.name);
      console.warn(`sparklehome: cannot fetch the sharp pictures of ${p.name}: ${err.message}`);
    }));
    return sharp.get(p.name);
  }
  const sharpen = (scene) => Promise.all(needed(scene).map(sharpOne));

  const all = packages.length ? packages : [];
  const first = all[0];

  return {
    firstName: first ? first.name : null,
    // The game's FS is up: /assets is made and every package that arrived is written into it.
    attach(gameFS) {
      fs = gameFS;
      try {
        fs.mkdir('/assets');
      } catch {}
      all.forEach(write);
    },
    // The title is up: the rest come in the background.
    fetchTheRest() {
      if (queueStarted) return;
      queueStarted = true;
      fetchQueue();
    },
    sceneHere,
    whenHere,
    // Whether `name` (a file of /assets) is in a package that has not been written yet.
    fileComing(name) {
      const p = packageOf.get(name);
      return !!p && !entry(p).written;
    },
    // Calls `f` after every package written from now on.
    onArrived(f) {
      arrivedListeners.push(() => {
        f();
        return false;
      });
    },
    sharpen,
    // Every sharp set, one after another, on a screen that takes them, once the plain sets are all
    // in and the service worker answers the page: the offline copy then holds every one, and a
    // scene opened offline is as sharp as online. Later scenes load them directly.
    async fetchSharpRest() {
      for (const p of all) await sharpOne(p);
    },
    // The service worker now answers the page: the sharp sets that came before it did pass
    // through it once more, so that it keeps them (their versioned URLs come from the HTTP cache,
    // not the network). The ones that come later it keeps as they pass.
    keepSharpOffline() {
      workerKeeps = true;
      return Promise.all(sharpPast.splice(0).map(passAgain));
    },
    // The share of a scene's bytes that has arrived, 0..1, with `more` bytes of other files
    // ({ got, total }) counted in.
    progressOf(scene, more = { got: 0, total: 0 }) {
      const ps = needed(scene);
      const total = ps.reduce((n, p) => n + setOf(p).bytes, more.total);
      const got = ps.reduce((n, p) => n + (entry(p).written ? setOf(p).bytes : entry(p).received), more.got);
      return total ? got / total : 1;
    },
    // Resolves once every package is written (the offline copy is made after that, and tests wait for it).
    allHere: new Promise((resolve) => {
      const check = () => {
        if (!all.every((p) => entry(p).written)) return false;
        resolve();
        return true;
      };
      if (!check()) arrivedListeners.push(check);
    }),
  };
})();
