// The grown-ups' page. First its gate: a number from 100 to 999 written in words, to be typed in
// digits, drawn afresh each time the page is shown and after every wrong answer (which also holds
// the gate shut for a few seconds), so a reader passes it in seconds and a child who cannot read,
// tapping digits, does not. Only then are the photographs read: the ones the game kept in the
// browser's storage, newest first, each with a way to keep it on the device (the share sheet with
// the file where the browser offers one, a phone's "Save image", else a download) and to delete it
// after a confirmation. The browser is asked here, and only here, to keep the site's storage for
// good.
//
// The game's files live in IndexedDB as web/host/page_storage.js stores them: one database per
// mounted folder, named by its path, a "FILE_DATA" store keyed by full file path, each file a
// record { timestamp, mode, contents: Uint8Array }, stored and removed file by file, each change in
// one transaction. Photographs are the PNG files of a "Pictures" folder in it. A deletion here is
// one more such removal: of the record this page showed, and of nothing else (another tab may
// have removed it meanwhile, and a new photograph may have taken its number since).
'use strict';

(function () {
  const gate = document.getElementById('gate');
  const words = document.getElementById('words');
  const answer = document.getElementById('answer');
  const openButton = document.getElementById('open');
  const wrong = document.getElementById('wrong');
  const photos = document.getElementById('photos');
  const note = document.getElementById('note');
  const list = document.getElementById('list');
  // The game's folder, its store and its photographs' folder (storage_names.js).
  const STORE = window.sparkleStorage.store;
  const PHOTO = new RegExp('/' + window.sparkleStorage.pictures + '/[^/]+\\.png$', 'i');
  // Where the photographs are when this browser cannot list its databases (older Firefox).
  const KNOWN = [window.sparkleStorage.folder];
  const WRONG_WAIT_MS = 3000;

  // --- The gate ------------------------------------------------------------------------------
  const ONES = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven',
    'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];
  const TENS = ['', '', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];
  const belowHundred = (n) => (n < 20 ? ONES[n] : TENS[Math.floor(n / 10)] + (n % 10 ? '-' + ONES[n % 10] : ''));
  // 100..999 in words: "four hundred and seventy-two".
  const inWords = (n) => ONES[Math.floor(n / 100)] + ' hundred' + (n % 100 ? ' and ' + belowHundred(n % 100) : '');
  function draw() {
    const r = new Uint32Array(1);
    crypto.getRandomValues(r);
    return 100 + (r[0] % 900);
  }

  let wanted = 0;
  let passed = false;
  function shut() {
    passed = false;
    wanted = draw();
    words.textContent = inWords(wanted);
    answer.value = '';
    wrong.hidden = true;
    gate.hidden = false;
    photos.hidden = true;
    forgetPhotos();
  }

  gate.addEventListener('submit', (e) => {
    e.preventDefault();
    if (passed || answer.disabled) return;
    const typed = answer.value.replace(/\s+/g, '');
    if (/^\d+$/.test(typed) && Number(typed) === wanted) {
      passed = true;
      gate.hidden = true;
      photos.hidden = false;
      keepForGood();
      showPhotos();
      return;
    }
    // A wrong answer: a new number, after a pause that makes tapping digits at random slow.
    wrong.hidden = false;
    answer.value = '';
    answer.disabled = openButton.disabled = true;
    words.textContent = '…';
    setTimeout(() => {
      wanted = draw();
      words.textContent = inWords(wanted);
      answer.disabled = openButton.disabled = false;
    }, WRONG_WAIT_MS);
  });

  // --- Kept for good -------------------------------------------------------------------------
  // The browser may evict a site's storage under pressure or after weeks unused, photographs and
  // all, unless asked to keep it. Firefox asks its user, so it is asked here, before a grown-up,
  // never on the game's page; the answer is the browser's, said once on the console.
  let askedToKeep = false;
  function keepForGood() {
    if (askedToKeep) return;
    askedToKeep = true;
    const storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function') {
      console.info('sparklehome: storage kept for good: this browser cannot be asked (no navigator.storage.persist)');
      return;
    }
    (storage.persisted ? storage.persisted() : Promise.resolve(false))
      .then((already) => already || storage.persist())
      .then((kept) => console.info('sparklehome: storage kept for good: ' + (kept ? 'yes' : 'no')),
        (e) => console.warn('sparklehome: storage kept for good: cannot ask (' + e + ')'));
  }

  // --- The photographs -----------------------------------------------------------------------
  function open(name) {
    return new Promise((resolve) => {
      const req = indexedDB.open(name);
      // Opening a database that does not exist would create it: refuse instead.
      req.onupgradeneeded = () => req.transaction.abort();
      req.onsuccess = () => {
        const db = req.result;
        // A game opening the database anew (its data cleared) is not kept waiting.
        db.onversionchange = () => db.close();
        resolve(db);
      };
      req.onerror = () => resolve(null);
    });
  }

  function photosIn(db, name) {
    return new Promise((resolve) => {
      if (!db.objectStoreNames.contains(STORE)) return resolve([]);
      const found = [];
      const cursor = db.transaction(STORE, 'readonly').objectStore(STORE).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return resolve(found);
        const v = c.value;
        if (typeof c.key === 'string' && PHOTO.test(c.key) && v && v.contents) {
          found.push({ db: name, path: c.key, timestamp: v.timestamp, bytes: v.contents });
        }
        c.continue();
      };
      cursor.onerror = () => resolve(found);
    });
  }

  const sameTime = (a, b) => (a instanceof Date && b instanceof Date ? a.getTime() === b.getTime() : a === b);

  // Removes the photograph's record if it is still the one listed; resolves to whether it did.
  async function remove(p) {
    const db = await open(p.db);
    if (!db) throw new Error('the storage cannot be opened');
    try {
      return await new Promise((resolve, reject) => {
        if (!db.objectStoreNames.contains(STORE)) return resolve(false);
        const tx = db.transaction(STORE, 'readwrite');
        const store = tx.objectStore(STORE);
        let removed = false;
        const get = store.get(p.path);
        get.onsuccess = () => {
          const v = get.result;
          if (!v || !v.contents || !sameTime(v.timestamp, p.timestamp) || v.contents.length !== p.bytes.length) return;
          store.delete(p.path);
          removed = true;
        };
        tx.oncomplete = () => resolve(removed);
        tx.onabort = () => reject(tx.error || new Error('the removal was aborted'));
      });
    } finally {
      db.close();
    }
  }

  // The link is the picture itself (a phone's "Save image" on a long press); a tap keeps it as the
  // game's share button does (share.js).
  function keep(event, bytes, name) {
    event.preventDefault();
    window.sparkleKeep(bytes, name);
  }

  let urls = [];
  let shown = 0;
  // Takes every photograph out of the page again (the gate shut once more).
  function forgetPhotos() {
    list.replaceChildren();
    urls.forEach((u) => URL.revokeObjectURL(u));
    urls = [];
    shown = 0;
    note.textContent = 'Looking for photographs…';
  }
  function sayHowMany() {
    note.textContent = shown
      ? `${shown} photograph${shown > 1 ? 's' : ''} kept in this browser.`
      : 'No photographs yet: the camera button in a room takes one.';
  }

  function button(text, className, onClick) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = className;
    b.textContent = text;
    b.addEventListener('click', onClick);
    return b;
  }

  function figureFor(p) {
    const url = URL.createObjectURL(new Blob([p.bytes], { type: 'image/png' }));
    urls.push(url);
    const name = p.path.slice(p.path.lastIndexOf('/') + 1);
    const fig = document.createElement('figure');
    const img = document.createElement('img');
    img.src = url;
    img.alt = name;
    const cap = document.createElement('figcaption');
    const label = document.createElement('span');
    label.className = 'when';
    label.textContent = p.timestamp instanceof Date ? p.timestamp.toLocaleString() : name;
    const a = document.createElement('a');
    a.className = 'button save';
    a.href = url;
    a.download = 'sparkle-home-' + name;
    a.textContent = 'Save';
    a.addEventListener('click', (e) => keep(e, p.bytes, a.download));
    const asks = [a];
    const del = button('Delete', 'quiet delete', () => {
      cap.replaceChildren(label, question, yes, no);
    });
    const question = document.createElement('span');
    question.className = 'when';
    question.textContent = 'Delete this photograph from this browser?';
    const yes = button('Delete it', 'danger confirm', async () => {
      yes.disabled = no.disabled = true;
      try {
        const removed = await remove(p);
        fig.remove();
        shown--;
        sayHowMany();
        if (!removed) {
          // Deleted elsewhere meanwhile (another tab), perhaps with a new photograph under its
          // name since: the list is read again.
          forgetPhotos();
          await showPhotos();
          note.textContent = 'That photograph had already been deleted. ' + note.textContent;
        }
      } catch (e) {
        console.warn('sparklehome: the photograph ' + p.path + ' was not deleted: ' + e);
        question.textContent = 'It could not be deleted.';
        yes.disabled = no.disabled = false;
      }
    });
    const no = button('Keep it', 'quiet keep', () => cap.replaceChildren(label, ...asks, del));
    cap.append(label, ...asks, del);
    fig.append(img, cap);
    return fig;
  }

  async function showPhotos() {
    let names = KNOWN;
    if (indexedDB.databases) {
      try {
        names = (await indexedDB.databases()).map((d) => d.name);
      } catch {}
    }
    const found = [];
    for (const name of names) {
      const db = await open(name);
      if (!db) continue;
      found.push(...await photosIn(db, name));
      db.close();
    }
    // The gate shut meanwhile (the page hidden): nothing goes in.
    if (!passed) return;
    found.sort((a, b) => (b.timestamp || 0) - (a.timestamp || 0));
    for (const p of found) list.append(figureFor(p));
    shown = found.length;
    sayHowMany();
  }

  // A page left and come back to (the back button, the browser's page cache) meets the gate again,
  // with no photograph in it meanwhile.
  window.addEventListener('pagehide', shut);
  window.addEventListener('pageshow', (e) => {
    if (e.persisted) shut();
  });
  shut();
})();
