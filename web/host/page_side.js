// The game's side of the page, built into sparklehome.js ahead of emscripten's own code: the back
// button, and the visibility change a hidden page's game must still hear (the persistent data
// folder is web/host/page_storage.js). The page's own Module settings (canvas, print, status) stay
// as the page made them.
(function () {
  // --- Once the game's window is open (after SDL's listeners, so theirs run first).
  // Browsers hold sound until a gesture. SDL's own resume listens once, on touchstart among
  // others, which Chrome does not count as one; so every lift, click and key tries again until
  // the sound runs. The game's sound state never depended on it: nothing is lost meanwhile.
  function resumeSound() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  // Always a new entry, even when this one is the game's from before a reload: only entries this
  // document pushed come back as a popstate, an older one would load the page again.
  function armBack() {
    history.pushState({ sparkleHome: true }, '');
  }
  // --- The sharp pictures, for a game that draws at two pixels per design unit. The first frame
  // comes from the plain set in the package; the sharp set is fetched once that frame is up
  // (two animation frames on), written into /assets/2x, and the pictures on screen take its
  // pixels in place, at the same size and place. Later scenes load it directly. The service
  // worker keeps both files, as it keeps every file fetched through it, for offline starts.
  // Without them the game plays on with the plain set.
  function fetchSharpSet() {
    if (_sparkle_web_density() !== 2) return;
    fetch('pictures-2x.json', { credentials: 'same-origin' })
      .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.json(); })
      .then(function (index) {
        return fetch(index.pack, { credentials: 'same-origin' })
          .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.arrayBuffer(); })
          .then(function (buffer) {
            if (buffer.byteLength !== index.bytes) throw new Error(buffer.byteLength + ' of ' + index.bytes + ' bytes');
            try { FS.mkdir('/assets/2x'); } catch (e) {}
            index.files.forEach(function (f) {
              FS.writeFile('/assets/2x/' + f[0], new Uint8Array(buffer, f[1], f[2]));
            });
            // How many pictures took their twin's pixels, for whoever waits on it (bench/web/crops.js).
            Module['sparkleSharpened'] = _sparkle_web_sharpen();
          });
      })
      .catch(function (e) { err('sparklehome: the sharp pictures cannot be fetched: ' + e.message); });
  }
  Module['sparkleStarted'] = function () {
    requestAnimationFrame(function () { requestAnimationFrame(fetchSharpSet); });
    ['touchend', 'pointerup', 'mousedown', 'click', 'keydown'].forEach(function (t) {
      window.addEventListener(t, resumeSound, { capture: true, passive: true });
    });
    // The back button pops the page's own history entry: that is the back key, and the entry is
    // put back so the next back is one too.
    armBack();
    window.addEventListener('popstate', function () {
      armBack();
      _sparkle_web_back();
    });
    // A hidden page gets no animation frames: the game hears of it (through SDL's event) now.
    document.addEventListener('visibilitychange', function () {
      _sparkle_web_step_now();
    });
  };
})();
