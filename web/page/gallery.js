// Lists the photographs the game kept in the browser's storage, newest first, each with a way to
// keep it on the device: the share sheet with the file where the browser offers one (a phone's
// "Save image", a tablet's photo library), else a download. The game's files live in IndexedDB as Emscripten's IDBFS keeps them: one
// database per mounted folder, named by its path, a "FILE_DATA" store keyed by full file path,
// each file a record { timestamp, mode, contents: Uint8Array }. Photographs are the PNG files of
// a "Pictures" folder in it.
'use strict';

(async function () {
  const note = document.getElementById('note');
  const list = document.getElementById('list');
  const STORE = 'FILE_DATA';
  const PHOTO = /\/Pictures\/[^/]+\.png$/i;
  // The game's data folder when this browser cannot list its databases (older Firefox).
  const KNOWN = ['/data', '/sparklehome'];

  function open(name) {
    return new Promise((resolve) => {
      const req = indexedDB.open(name);
      // Opening a database that does not exist would create it: refuse instead.
      req.onupgradeneeded = () => req.transaction.abort();
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => resolve(null);
    });
  }

  function photosIn(db) {
    return new Promise((resolve) => {
      if (!db.objectStoreNames.contains(STORE)) return resolve([]);
      const found = [];
      const cursor = db.transaction(STORE, 'readonly').objectStore(STORE).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return resolve(found);
        const v = c.value;
        if (typeof c.key === 'string' && PHOTO.test(c.key) && v && v.contents) {
          found.push({ path: c.key, when: v.timestamp ? new Date(v.timestamp) : null, bytes: v.contents });
        }
        c.continue();
      };
      cursor.onerror = () => resolve(found);
    });
  }

  // The link itself downloads; where the share sheet takes the file, it goes there instead. A
  // share that failed for any reason but the grown-up's own cancel downloads after all.
  async function keep(event, bytes, name) {
    const file = new File([bytes], name, { type: 'image/png' });
    if (!(navigator.canShare && navigator.share && navigator.canShare({ files: [file] }))) return;
    event.preventDefault();
    const link = event.currentTarget;
    try {
      await navigator.share({ files: [file], title: 'Sparkle Home' });
    } catch (e) {
      if (e && e.name === 'AbortError') return;
      const a = document.createElement('a');
      a.href = link.href;
      a.download = name;
      a.click();
    }
  }

  let names = KNOWN;
  if (indexedDB.databases) {
    try {
      names = (await indexedDB.databases()).map((d) => d.name);
    } catch {}
  }
  const photos = [];
  for (const name of names) {
    const db = await open(name);
    if (!db) continue;
    photos.push(...await photosIn(db));
    db.close();
  }
  photos.sort((a, b) => (b.when || 0) - (a.when || 0));

  note.textContent = photos.length
    ? `${photos.length} photograph${photos.length > 1 ? 's' : ''} kept in this browser.`
    : 'No photographs yet: the camera button in a room takes one.';
  for (const p of photos) {
    const url = URL.createObjectURL(new Blob([p.bytes], { type: 'image/png' }));
    const name = p.path.slice(p.path.lastIndexOf('/') + 1);
    const fig = document.createElement('figure');
    const img = document.createElement('img');
    img.src = url;
    img.alt = name;
    const cap = document.createElement('figcaption');
    const label = document.createElement('span');
    label.textContent = p.when ? p.when.toLocaleString() : name;
    const a = document.createElement('a');
    a.className = 'button';
    a.href = url;
    a.download = 'sparkle-home-' + name;
    a.textContent = 'Save';
    a.addEventListener('click', (e) => keep(e, p.bytes, a.download));
    cap.append(label, a);
    fig.append(img, cap);
    list.append(fig);
  }
})();
