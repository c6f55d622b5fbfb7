// The names of the game's data folder in the browser's storage, read by the game's script (built
// in ahead of its own code, web/CMakeLists.txt) and by the gallery: the folder is an IDBFS mount,
// kept in the IndexedDB database named by its path, one record a file in the store IDBFS names,
// the photographs in a folder of it.
(function () {
  'use strict';
  globalThis.sparkleStorage = Object.freeze({ folder: '/data', store: 'FILE_DATA', pictures: 'Pictures' });
})();
