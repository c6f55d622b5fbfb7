// Starts the game in the page: prepares the global Module that the compiled game reads (its canvas,
// its output one console line per line, the loading screen's progress), and loads sparklehome.js
// only once the viewport is landscape, since the game fixes its design from the first window it
// sees. Later, while the viewport is portrait, the turn picture covers the game and no input
// reaches it. Also the page's share helper for the game's host, the wait for a scene's files, the
// grown-ups' way to the photographs and the service worker.
'use strict';

(function () {
  // --- The console for a driver that cannot read it ------------------------------------------
  // Classic WebDriver (WebKitWebDriver) hands over no console, so a browser under automation
  // keeps every console line and uncaught error here as { type, text }; no child's browser is.
  if (navigator.webdriver) {
    const kept = window.sparkleConsole = [];
    for (const type of ['log', 'info', 'warn', 'error']) {
      const original = console[type].bind(console);
      console[type] = (...args) => {
        kept.push({ type, text: args.map(String).join(' ') });
        original(...args);
      };
    }
    // In the capture phase a picture or script that failed to load is heard too.
    window.addEventListener('error', (e) => {
      const what = e.target && e.target !== window ? 'cannot load ' + (e.target.src || e.target.href) : e.message;
      kept.push({ type: 'error', text: 'pageerror: ' + what });
    }, true);
    window.addEventListener('unhandledrejection', (e) => kept.push({ type: 'error', text: 'unhandled rejection: ' + e.reason }));
  }

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');

  // A square viewport counts as portrait, as it does for the game.
  const isLandscape = () => window.innerWidth > window.innerHeight;

  // --- Loading progress ---------------------------------------------------------------------
  // The bar follows the wasm and the title's package (web/page/packages.js) until the title is up,
  // and a scene's packages while the game waits for them.
  const files = window.sparkleFiles;
  const site = JSON.parse(document.getElementById('site').textContent || '{}');
  let shown = 0, finished = false, barScene = 'MainScreen';
  const wasmBytes = { got: 0, total: (site.game && site.game.wasmBytes) || 0 };
  function progress(fraction) {
    shown = Math.max(shown, Math.min(1, fraction));
    fill.style.width = (shown * 100).toFixed(1) + '%';
  }
  function followBar() {
    if (finished && barScene === 'MainScreen') return;
    progress(0.05 + 0.9 * files.progressOf(barScene, barScene === 'MainScreen' ? wasmBytes : undefined));
    setTimeout(followBar, 100);
  }
  followBar();
  // Two animation frames: the scene is up and its first frames are on screen.
  const afterNextFrame = (f) => requestAnimationFrame(() => requestAnimationFrame(f));
  // The game draws a scene that just opened at once (web/host/web_main.cpp), so the loading
  // screen can go in the same task: the next picture the browser shows is the scene's.
  function showGame() {
    loading.classList.add('gone');
    performance.mark('sparklehome-first-frame');
  }
  function finish() {
    if (finished) return;
    finished = true;
    progress(1);
    showGame();
    afterNextFrame(() => {
      files.sharpen('MainScreen');
      files.fetchTheRest();
      files.allHere.then(keepOffline);
    });
  }

  // The game asks before it builds a scene (app/scene_files.h): 0 means "not yet", and the game
  // holds its clock until told, between frames, that the files are there.
  // Once a scene is up its sharp pictures may come (files.sharpen).
  function sceneHere(scene) {
    if (files.sceneHere(scene)) {
      afterNextFrame(() => files.sharpen(scene));
      return 1;
    }
    barScene = scene;
    shown = 0;
    progress(0.05);
    loading.classList.remove('gone');
    followBar();
    files.whenHere(scene).then(() => setTimeout(() => {
      barScene = 'MainScreen';
      progress(1);
      Module._sparkle_web_files_arrived();
      loading.classList.add('gone');
      afterNextFrame(() => files.sharpen(scene));
    }, 0));
    return 0;
  }

  // --- The game's own files ----------------------------------------------------------------
  // The wasm is asked for at once, ahead of the script that uses it, and the title's package only
  // when most of the wasm is in: the wasm then compiles and the game makes its window while the
  // package comes, instead of keeping the title waiting for them after the last byte. The rest of
  // the wasm fills the package's first round trip.
  let wasmIn;
  const wasmArrived = new Promise((resolve) => (wasmIn = resolve));
  const wasm = site.game ? fetch(site.game.wasm, { credentials: 'same-origin' }).then((res) => {
    if (!res.ok || !res.body) {
      wasmIn();
      return res;
    }
    const enough = wasmBytes.total * 0.85;
    const watched = res.body.pipeThrough(new TransformStream({
      transform(chunk, out) {
        wasmBytes.got += chunk.length;
        if (wasmBytes.got >= enough) wasmIn();
        out.enqueue(chunk);
      },
      flush: () => wasmIn(),
    }));
    return new Response(watched, { status: res.status, headers: res.headers });
  }, (e) => {
    wasmIn();
    throw e;
  }) : null;
  if (!wasm) wasmIn();
  wasmArrived.then(() => files.whenHere('MainScreen'));
  function instantiateWasm(imports, receive) {
    WebAssembly.instantiateStreaming(wasm, imports)
      .catch(async (e) => {
        // A host that sends another type than application/wasm: compile it from its bytes.
        console.warn('sparklehome: the wasm cannot be compiled as it streams in: ' + e);
        const res = await fetch(site.game.wasm, { credentials: 'same-origin' });
        return WebAssembly.instantiate(await res.arrayBuffer(), imports);
      })
      .then((r) => receive(r.instance, r.module))
      .catch((e) => console.error('sparklehome: cannot start the game: ' + e));
    return {};
  }

  window.Module = {
    canvas,
    // One console line per line of the game's output, unchanged: tests and bots read them.
    print: (line) => console.log(line),
    // The game's diagnostics (stderr) are warnings to a browser, not page errors.
    printErr: (line) => console.warn(line),
    // The game's files carry their versions (web/site.js).
    locateFile: (name) => (name === 'sparklehome.wasm' && site.game ? site.game.wasm : name),
    instantiateWasm: wasm ? instantiateWasm : undefined,
    // /assets is there before main, and the packages that came are in it; the game makes its
    // window meanwhile and launches once the title's are (web/host/web_main.cpp).
    preRun: [() => files.attach(Module.FS)],
    sparkleWhenSceneHere(scene, then) {
      files.whenHere(scene).then(() => setTimeout(then, 0));
    },
    // The game has drawn its title (web/host/web_main.cpp decodes its pictures over a few tasks first).
    sparkleTitleShown: () => finish(),
    sparkleSceneHere: sceneHere,
  };

  // --- Starting in landscape ----------------------------------------------------------------
  // The game's script runs once the loading screen's sign is painted: its start keeps the main
  // thread busy for a while, and the child should see the loading screen meanwhile.
  const sign = document.getElementById('sign');
  const signShown = new Promise((resolve) => {
    if (!sign || sign.complete) resolve();
    else {
      sign.addEventListener('load', resolve, { once: true });
      sign.addEventListener('error', resolve, { once: true });
    }
  }).then(() => new Promise((resolve) => afterNextFrame(resolve)));
  let started = false;
  async function start() {
    if (started) return;
    started = true;
    await signShown;
    const script = document.createElement('script');
    script.src = site.game ? site.game.js : 'sparklehome.js';
    script.onerror = () => console.error('sparklehome: cannot load sparklehome.js');
    document.body.appendChild(script);
  }

  // --- Portrait: the turn picture, and no input for the game ---------------------------------
  // Listeners on window in the capture phase run before any the game puts on the canvas or the
  // document. A touch or button that went down in landscape may still lift, so the game never
  // keeps a finger that the child has long taken away.
  let portrait = false;
  const liveTouches = new Set();
  let liveButtons = 0;
  function gate(e) {
    const t = e.type;
    if (t.startsWith('touch')) {
      const ids = Array.from(e.changedTouches, (x) => x.identifier);
      if (t === 'touchstart') {
        if (!portrait) ids.forEach((id) => liveTouches.add(id));
      } else {
        const known = ids.some((id) => liveTouches.has(id));
        if (t === 'touchend' || t === 'touchcancel') ids.forEach((id) => liveTouches.delete(id));
        if (known && t !== 'touchmove') return;
      }
    } else if (t === 'mousedown' || t === 'pointerdown') {
      if (!portrait && t === 'mousedown') liveButtons |= 1 << e.button;
    } else if (t === 'mouseup' || t === 'pointerup') {
      const known = liveButtons & (1 << e.button);
      if (t === 'mouseup') liveButtons &= ~(1 << e.button);
      if (known) return;
    }
    if (!portrait) return;
    e.stopImmediatePropagation();
    if (e.cancelable && t !== 'keyup') e.preventDefault();
  }
  // The back button too: its history entry is put back as the game's own listener would
  // (web/host/page_side.js keeps one entry marked sparkleHome), so the next back is still the game's.
  window.addEventListener('popstate', (e) => {
    if (!portrait) return;
    e.stopImmediatePropagation();
    history.pushState({ sparkleHome: true }, '');
  }, { capture: true });
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mousemove',
    'mouseup', 'pointerdown', 'pointermove', 'pointerup', 'click', 'wheel', 'keydown', 'keypress',
    'keyup']) {
    window.addEventListener(type, gate, { capture: true, passive: false });
  }

  function follow() {
    portrait = !isLandscape();
    document.body.classList.toggle('portrait', portrait);
    if (!portrait) start();
  }
  window.addEventListener('resize', follow);
  window.addEventListener('orientationchange', follow);
  follow();

  // Two fingers must not zoom on Safari, which ignores touch-action for pinches.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- The host's share sheet ----------------------------------------------------------------
  window.sparkleHost = {
    // Offers the picture (PNG bytes) as share.js does: resolves to "shared", "cancelled" or
    // "downloaded".
    share: (pngBytes) => window.sparkleKeep(pngBytes, 'sparkle-home.png'),
  };

  // --- For grown-ups: the photographs ------------------------------------------------------------
  // Nothing here asks the browser for anything meant for grown-ups: the gallery asks, behind its
  // gate, to keep the site's storage for good (web/page/gallery.js), since Firefox answers that
  // with a prompt that must not come up in front of a child.
  // A way to gallery.html, whose gate every way in meets: a finger or button held still in the
  // top right corner (where no screen has a button) for three seconds. The press still reaches
  // the game, as any other: this only watches.
  const CORNER = 48, HOLD_MS = 3000;
  let held = null;
  const inCorner = (e) => e.clientX >= window.innerWidth - CORNER && e.clientY < CORNER;
  function letGo(e) {
    if (!held || (e && e.pointerId !== held.id)) return;
    clearTimeout(held.timer);
    held = null;
  }
  window.addEventListener('pointerdown', (e) => {
    letGo();
    if (!e.isPrimary || !inCorner(e)) return;
    held = { id: e.pointerId, timer: setTimeout(() => location.assign('gallery.html'), HOLD_MS) };
  }, { capture: true, passive: true });
  window.addEventListener('pointermove', (e) => {
    if (held && e.pointerId === held.id && !inCorner(e)) letGo(e);
  }, { capture: true, passive: true });
  for (const type of ['pointerup', 'pointercancel']) window.addEventListener(type, letGo, { capture: true, passive: true });

  // --- Offline ------------------------------------------------------------------------------
  // Only once every package has arrived: the service worker's install then finds each file in the
  // browser's HTTP cache (web/page/sw.js), and nothing crosses the network twice.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('sparklehome: no offline copy: ' + e));
    // Once the worker answers this page it keeps what passes; the sharp pictures fetched before
    // that pass once more, and on a screen that takes them every other sharp set comes then, one
    // after another, so that offline every scene is as sharp as online (web/page/packages.js).
    const keepSharp = () => {
      files.keepSharpOffline();
      files.fetchSharpRest();
    };
    if (navigator.serviceWorker.controller) keepSharp();
    else navigator.serviceWorker.addEventListener('controllerchange', keepSharp, { once: true });
  }
})();
