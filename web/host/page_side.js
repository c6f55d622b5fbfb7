// The game's side of the page, built into sparklehome.js ahead of emscripten's own code: the back
// button, the visibility change a hidden page's game must still hear, the sound that stops while
// hidden and the sound files that arrive while the game runs (the persistent data folder is
// web/host/page_storage.js). The page's own Module settings (canvas, print, status) stay as the
// page made them.
(function () {
  // --- Once the game's window is open (after SDL's listeners, so theirs run first).
  // Browsers hold sound until a gesture. SDL's own resume listens once, on touchstart among
  // others, which Chrome does not count as one; so every lift, click and key tries again until
  // the sound runs. The game's sound state never depended on it: nothing is lost meanwhile.
  function audioContext() {
    const sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }
  function resumeSound() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  // A hidden page's game turns its volumes to 0, but a running audio context still mixes that
  // silence and keeps the phone's audio hardware awake: it is suspended while the page is hidden
  // and resumed on return. One the browser still holds for a first gesture stays held.
  let hiddenSuspended = false;
  function followVisibility() {
    const ctx = audioContext();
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
    // Sounds come after the title's pictures: the game takes each file as it is written.
    const files = typeof window !== 'undefined' ? window.sparkleFiles : undefined;
    if (files && files.onArrived) files.onArrived(function () { _sparkle_web_assets_arrived(); });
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
