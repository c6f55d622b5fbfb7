// The page's drawing buffer: the screen's own device pixels, bounded at two pixels per design unit
// on each axis, 2048 across and 1536 down (the page starts the game only in landscape, so its
// design is 1024 x 768). The game's sharpest pictures have two pixels per unit: more would only
// spread them thinner while the fill cost grows with them (bench/web/density.js). A phone at
// 844 x 390 CSS pixels and devicePixelRatio 3 (2532 x 1170 device pixels) draws at 2048 x 1170.
//
// SDL sizes its canvas at one ratio for both axes, CSS size x emscripten_get_device_pixel_ratio(),
// and believes the buffer is the window's size times that ratio: it flips rows by that height,
// and its viewport (which touches are mapped through) is that size. So SDL is given the ratio that
// makes the bounded height exactly (the screen's own where that is less), and the width it asks
// for is bounded on its own when the canvas is sized; drawing at the canvas's real size
// (engine/sdl/window.cpp) then stays inside SDL's viewport, which starts at the same corner. A
// screen squarer than the design whose height is bounded (or a phone turned upright while the
// game runs) gets that ratio's width too. Both replace emscripten's own functions, which only SDL
// calls here.
mergeInto(LibraryManager.library, {
  $sparkleBuffer: {
    acrossMax: 2048,
    downMax: 1536,
  },
  emscripten_get_device_pixel_ratio__deps: ['$sparkleBuffer'],
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    const dpr = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    const canvas = Module['canvas'];
    const cssHeight = canvas ? canvas.getBoundingClientRect().height : 0;
    let ratio = dpr;
    if (cssHeight > 0 && cssHeight * dpr > sparkleBuffer.downMax) {
      // In 64ths, which a float multiplies whole CSS sizes by exactly, in SDL as here.
      ratio = Math.max(1 / 64, Math.floor(sparkleBuffer.downMax / cssHeight * 64) / 64);
    }
    return ratio;
  },
  emscripten_set_canvas_element_size__deps: ['$sparkleBuffer', '$findCanvasEventTarget'],
  emscripten_set_canvas_element_size__sig: 'iiii',
  emscripten_set_canvas_element_size: function (target, width, height) {
    const canvas = findCanvasEventTarget(target);
    if (!canvas) return {{{ cDefine('EMSCRIPTEN_RESULT_UNKNOWN_TARGET') }}};
    canvas.width = Math.min(width, sparkleBuffer.acrossMax);
    canvas.height = Math.min(height, sparkleBuffer.downMax);
    return {{{ cDefine('EMSCRIPTEN_RESULT_SUCCESS') }}};
  },
});
