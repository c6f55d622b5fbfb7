// The game's data folder in the page, built into sparklehome.js ahead of emscripten's own code.
// /data lives in memory (an IDBFS mount), filled from IndexedDB before main. Every tab of the site
// shares that database, so it is stored back file by file, never as a whole folder: a file written
// is stored, a file removed is removed, nothing else. The settings and the photographs are merged
// with what other tabs stored, each in one IndexedDB transaction (which the browser runs one at a
// time against the same store):
// - the settings: the keys this tab's game set since its last store (the game's flush reports
//   them) laid over the stored file; a key both set goes to the tab that stored last, no key is
//   ever dropped;
// - a photograph: the next free number of its name taken from the store itself, and said saved
//   only once that transaction has committed.
// When the site's data is cleared while the game runs, the connection closes: the next store opens
// the database again.
(function () {
  const dataDir = globalThis.sparkleStorage.folder;
  const settingsPath = dataDir + '/settings.txt';
  const picturesDir = dataDir + '/' + globalThis.sparkleStorage.pictures;
  // IDBFS's layout, which loads the folder and which gallery.html reads (web/page/storage_names.js).
  const STORE = globalThis.sparkleStorage.store;
  const FILE_MODE = 33206;  // a plain file, 0666, as emscripten's memory file system makes them
  const DIR_MODE = 16895;   // a folder, 0777

  let changed = {};              // paths written or removed since the last store
  let settingsSet = new Map();   // encoded key -> record line, set since the last store
  let photos = [];               // photographs waiting for their number
  let storing = false, storeAgain = false, storeTimer = null;
  let db = null;

  function inData(path) {
    return typeof path === 'string' && (path === dataDir || path.indexOf(dataDir + '/') === 0);
  }
  // The settings go through the merge only: neither the game's own file nor its temporary copy
  // is stored as it stands.
  function isSettingsFile(path) {
    return path === settingsPath || path.indexOf(settingsPath + '.tmp-') === 0;
  }

  // --- The settings text (engine/media/settings.cpp writes and reads it) ----------------------
  // Records by their encoded key, or null when the text is not one whole settings file. Values are
  // carried as the game wrote them; the game checks them again when it loads.
  function parseSettings(text) {
    const lines = text.split('\n');
    if (lines[0] !== 'sparklehome-settings 1' || lines[lines.length - 1] !== '') return null;
    const records = new Map();
    for (let i = 1; i < lines.length - 1; i++) {
      const f = lines[i].split(' ');
      if (f.length === 2 && f[0] === 'end') {
        return i === lines.length - 2 && f[1] === String(i - 1) ? records : null;
      }
      if (f.length !== 3 || (f[0] !== 'b' && f[0] !== 'f') || !f[1]) return null;
      records.set(f[1], lines[i]);
    }
    return null;
  }
  function formatSettings(records) {
    let out = 'sparklehome-settings 1\n';
    records.forEach(function (line) { out += line + '\n'; });
    return out + 'end ' + records.size + '\n';
  }
  function localSettings() {
    try {
      return parseSettings(new TextDecoder().decode(FS.readFile(settingsPath))) || new Map();
    } catch (e) {
      return new Map();
    }
  }

  // --- The database --------------------------------------------------------------------------
  function openDb() {
    if (db) return Promise.resolve(db);
    return new Promise(function (resolve, reject) {
      const req = indexedDB.open(dataDir, IDBFS.DB_VERSION);
      // The same store and index IDBFS makes, for a site whose data was cleared.
      req.onupgradeneeded = function () {
        const d = req.result;
        const files = d.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : d.createObjectStore(STORE);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () {
        const d = req.result;
        // Closed by the browser (site data cleared) or asked to make way: opened again when needed.
        d.onclose = function () { if (db === d) db = null; };
        d.onversionchange = function () {
          d.close();
          if (db === d) db = null;
        };
        db = d;
        resolve(d);
      };
      req.onerror = function () { reject(req.error); };
      req.onblocked = function () { reject(new Error('the database is held open by an older page')); };
    });
  }
  function forgetDb() {
    if (db) {
      try { db.close(); } catch (e) {}
    }
    db = null;
  }
  // Runs work(store, guard) in one readwrite transaction; resolves when it has committed. The work's
  // request callbacks go through guard, so an error thrown there aborts the transaction with that
  // error. A connection that has gone away meanwhile is opened again and the work tried once more.
  function transact(work) {
    function attempt() {
      return openDb().then(function (d) {
        return new Promise(function (resolve, reject) {
          const tx = d.transaction([STORE], 'readwrite');
          let thrown = null;
          function fail(e) {
            thrown = thrown || e;
            try { tx.abort(); } catch (ignored) {}
          }
          function guard(callback) {
            return function () {
              try {
                callback.apply(this, arguments);
              } catch (e) {
                fail(e);
              }
            };
          }
          tx.oncomplete = function () { resolve(); };
          tx.onabort = function () { reject(thrown || tx.error || new Error('the transaction was aborted')); };
          guard(work)(tx.objectStore(STORE), guard);
        });
      });
    }
    return attempt().catch(function () {
      forgetDb();
      return attempt();
    });
  }

  // --- One store: every change since the last one --------------------------------------------
  function fileRecord(path) {
    const found = FS.analyzePath(path);
    if (!found.exists) return null;
    const stat = FS.stat(path);
    if (FS.isDir(stat.mode)) return { timestamp: stat.mtime, mode: stat.mode };
    if (!FS.isFile(stat.mode)) return null;
    return { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
  }
  function storeFiles(store, paths) {
    paths.forEach(function (path) {
      const record = fileRecord(path);
      if (record) store.put(record, path);
      else store.delete(path);
    });
  }
  function storeSettings(store, guard, set) {
    const req = store.get(settingsPath);
    req.onsuccess = guard(function () {
      const had = req.result;
      const stored = had && had.contents ? parseSettings(new TextDecoder().decode(had.contents)) : null;
      if (had && !stored) {
        // Damaged: kept aside as the game does on loading, and this tab's own values are the base.
        store.put(had, settingsPath + '.corrupt');
        err('sparklehome: the stored settings were damaged; kept them as ' + settingsPath + '.corrupt');
      }
      const merged = stored || localSettings();
      set.forEach(function (line, key) { merged.set(key, line); });
      const contents = new TextEncoder().encode(formatSettings(merged));
      store.put({ timestamp: new Date(), mode: FILE_MODE, contents: contents }, settingsPath);
    });
  }
  // "<stem>-<n><ext>" with the first n no stored photograph has.
  function numberPhotos(store, guard, shots) {
    const req = store.getAllKeys(IDBKeyRange.bound(picturesDir + '/', picturesDir + '/\uffff'));
    req.onsuccess = guard(function () {
      const taken = new Set(req.result);
      shots.forEach(function (shot) {
        let n = 1;
        while (taken.has(shot.prefix + n + shot.ext)) n++;
        shot.path = shot.prefix + n + shot.ext;
        taken.add(shot.path);
        store.put({ timestamp: new Date(), mode: FILE_MODE, contents: shot.bytes }, shot.path);
      });
    });
    const folder = store.get(picturesDir);
    folder.onsuccess = guard(function () {
      if (!folder.result) store.put({ timestamp: new Date(), mode: DIR_MODE }, picturesDir);
    });
  }

  function store() {
    storeTimer = null;
    storing = true;
    const paths = Object.keys(changed), set = settingsSet, shots = photos;
    changed = {};
    settingsSet = new Map();
    photos = [];
    transact(function (files, guard) {
      storeFiles(files, paths);
      if (set.size) storeSettings(files, guard, set);
      if (shots.length) numberPhotos(files, guard, shots);
    }).then(function () {
      shots.forEach(function (shot) { if (shot.traced) out('host: saved ' + shot.path); });
    }, function (e) {
      err('sparklehome: storing the data folder failed: ' + e);
      // The files and settings go with the next store; a photograph is not kept waiting.
      paths.forEach(function (path) { changed[path] = true; });
      set.forEach(function (line, key) { if (!settingsSet.has(key)) settingsSet.set(key, line); });
      shots.forEach(function (shot) { err('sparklehome: the photograph ' + shot.name + ' was not stored: ' + e); });
    }).then(function () {
      storing = false;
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

  // --- What the game hands over ------------------------------------------------------------
  // The records its settings flush wrote for it (settings text holding only those keys).
  Module['sparkleSettingsFlushed'] = function (text) {
    const records = parseSettings(text);
    if (!records) return err('sparklehome: the game reported settings that cannot be read');
    records.forEach(function (line, key) { settingsSet.set(key, line); });
    storeSoon();
  };
  // The photograph `name` (its bytes) for the gallery, stored as prefix + n + ext. With the host's
  // calls traced, "host: saved <path>" follows once it is stored.
  Module['sparkleStorePhoto'] = function (name, bytes, prefix, ext, traced) {
    photos.push({ name: name, bytes: bytes, prefix: prefix, ext: ext, traced: traced, path: null });
    storeSoon();
  };

  // Every change to the data folder goes through these: a file closed after writing, a rename, a
  // removal, a new folder.
  function note(path) {
    if (inData(path) && !isSettingsFile(path)) {
      changed[path] = true;
      storeSoon();
    }
  }
  function watchWrites() {
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = stream && (stream.flags & 3) !== 0 ? stream.path : null;
      const r = close.apply(this, arguments);
      if (wrote) note(wrote);
      return r;
    };
    ['rename', 'unlink', 'rmdir', 'mkdir'].forEach(function (name) {
      const f = FS[name];
      FS[name] = function (path, other) {
        const r = f.apply(this, arguments);
        note(path);
        if (name === 'rename') note(other);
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
      // From here on the page stores file by file through a connection of its own.
      const loader = IDBFS.dbs[dataDir];
      if (loader) loader.close();
      delete IDBFS.dbs[dataDir];
      watchWrites();
      removeRunDependency('sparkle-data');
    });
  }
  const pre = Module['preRun'] || [];
  Module['preRun'] = (typeof pre === 'function' ? [pre] : pre).concat([loadData]);
})();
