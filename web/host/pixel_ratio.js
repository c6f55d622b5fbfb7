// The device pixels per CSS pixel SDL draws the page's canvas at, capped at 2. The game's sharpest
// pictures have two pixels per design unit, so a denser drawing buffer (a phone's 3) would only
// spread those pixels thinner while its fill cost grows with the square of the ratio (bench/web/
// density.js). Replaces emscripten's own, which SDL asks when the window opens and on each resize.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
