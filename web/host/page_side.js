// The game's side of the page, built into sparklehome.js ahead of emscripten's own code: the
// persistent data folder, the back button, the visibility change a hidden page's game must
// still hear and the sound that stops while hidden. The page's own Module settings (canvas,
// print, status) stay as the page made them.
(function () {
  var dataDir = '/data';

  // --- The data folder: IndexedDB (IDBFS) at /data, loaded before main, stored after each change.
  var storing = false, storeAgain = false, storeTimer = null;
  function inData(path) {
    return typeof path === 'string' && (path === dataDir || path.indexOf(dataDir + '/') === 0);
  }
  function store() {
    storeTimer = null;
    storing = true;
    FS.syncfs(false, function (e) {
      storing = false;
      if (e) err('sparklehome: storing the data folder failed: ' + e);
      if (storeAgain) {
        storeAgain = false;
        storeSoon();
      }
    });
  }
  // Never inside a game frame (the timer runs after it, so a file renamed into place is whole by
  // then) and never two at once: one asked for meanwhile runs after the running one.
  function storeSoon() {
    if (storing) {
      storeAgain = true;
      return;
    }
    if (storeTimer === null) storeTimer = setTimeout(store, 0);
  }
  // Every change to the data folder goes through these: a file closed after writing, a rename, a
  // removal, a new folder.
  function watchWrites() {
    var close = FS.close;
    FS.close = function (stream) {
      var wrote = stream && inData(stream.path) && (stream.flags & 3) !== 0;
      var r = close.apply(this, arguments);
      if (wrote) storeSoon();
      return r;
    };
    ['rename', 'unlink', 'rmdir', 'mkdir'].forEach(function (name) {
      var f = FS[name];
      FS[name] = function (path, other) {
        var r = f.apply(this, arguments);
        if (inData(path) || inData(other)) storeSoon();
        return r;
      };
    });
  }
  function loadData() {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('sparkle-data');
    FS.syncfs(true, function (e) {
      if (e) err('sparklehome: reading the stored data folder failed: ' + e);
      watchWrites();
      removeRunDependency('sparkle-data');
    });
  }
  var pre = Module['preRun'] || [];
  Module['preRun'] = (typeof pre === 'function' ? [pre] : pre).concat([loadData]);

  // --- Once the game's window is open (after SDL's listeners, so theirs run first).
  // Browsers hold sound until a gesture. SDL's own resume listens once, on touchstart among
  // others, which Chrome does not count as one; so every lift, click and key tries again until
  // the sound runs. The game's sound state never depended on it: nothing is lost meanwhile.
  function audioContext() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }
  function resumeSound() {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  // A hidden page's game turns its volumes to 0, but a running audio context still mixes that
  // silence and keeps the phone's audio hardware awake: it is suspended while the page is hidden
  // and resumed on return. One the browser still holds for a first gesture stays held.
  var hiddenSuspended = false;
  function followVisibility() {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) {
      if (ctx.state !== 'running') return;
      hiddenSuspended = true;
      ctx.suspend();
    } else if (hiddenSuspended) {
      hiddenSuspended = false;
      ctx.resume();
    }
  }
  // Always a new entry, even when this one is the game's from before a reload: only entries this
  // document pushed come back as a popstate, an older one would load the page again.
  function armBack() {
    history.pushState({ sparkleHome: true }, '');
  }
  Module['sparkleStarted'] = function () {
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
      followVisibility();
    });
  };
})();
