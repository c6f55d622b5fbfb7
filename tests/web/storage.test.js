// The page's storage in a real browser (headless Chromium on the built site): tabs of one site share
// its IndexedDB, so each stores file by file and merges the settings and the photograph numbers
// with what the others stored; a cleared site or a refused write is never reported as saved.
//   node --test tests/web/storage.test.js
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { before, after, test } = require('node:test');
const b = require('./browser');
const { passGate } = require('./gate');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.resolve(process.env.SPARKLE_WEB_SITE || path.join(ROOT, 'build-web/site'));
const PHOTOS = '/test-scripts/photos.txt';
const EXIT = /^sparklehome: exit (\d+)$/;
const SAVED = /^host: saved (\S+)$/;

let browser, server, origin;

const EXTRA = { [PHOTOS]: path.join(__dirname, 'scripts/photos.txt') };
before(async () => ({ browser, server, origin } = await b.startSite(SITE, 'sparklehome.js', EXTRA)));
after(() => b.stopSite({ browser, server }));

// A game stepped by hand (?step=manual): nothing happens between the calls below. The tab is in
// front: a hidden page's game is in the background, where nothing moves.
async function openGame(ctx, query) {
  const s = await b.openPage(browser, `${origin}/?${query}&seed=1&step=manual&trace=host`, { context: ctx });
  await b.waitForGame(s);
  await b.waitForFiles(s);
  await s.page.bringToFront();
  return s;
}

const steps = (s, n) => s.page.evaluate((n) => window.Module._sparkle_web_steps(n), n);

// Plays the run to its end, a few hundred frames a call so the page stores in between, with the
// tab in front (another tab opened since may have hidden it).
async function playToExit(s) {
  await s.page.bringToFront();
  while ((await steps(s, 300)) === 300);
  return b.waitForLine(s, EXIT, 10000);
}

// Waits until the page has said `count` photographs are saved; gives their paths.
async function savedPhotos(s, count, timeout = 15000) {
  const start = Date.now();
  for (;;) {
    const saved = s.log.map((l) => SAVED.exec(l.text)).filter(Boolean).map((m) => m[1]);
    if (saved.length >= count) return saved;
    if (Date.now() - start > timeout) {
      throw new Error(`${saved.length} of ${count} photographs said saved; last lines:\n` +
        s.log.slice(-10).map((l) => `  [${l.type}] ${l.text}`).join('\n'));
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}

// What the site's storage holds, read from a page of its own origin that does not run the game:
// every key of the game's database, the photographs' first bytes, and the settings as key -> value.
async function stored(ctx) {
  const page = await ctx.newPage();
  await page.goto(origin + '/sw.js');
  const found = await page.evaluate(async () => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    const records = await new Promise((ok, no) => {
      if (!db.objectStoreNames.contains('FILE_DATA')) return ok([]);
      const out = [];
      const cur = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cur.onsuccess = () => {
        const c = cur.result;
        if (!c) return ok(out);
        out.push({ key: String(c.key), contents: c.value.contents ? Array.from(c.value.contents) : null });
        c.continue();
      };
      cur.onerror = () => no(cur.error);
    });
    db.close();
    return records;
  });
  await page.close();
  const settings = {};
  const photos = {};
  for (const r of found) {
    if (r.key === '/data/settings.txt') {
      for (const line of Buffer.from(r.contents).toString('utf8').split('\n')) {
        const f = line.split(' ');
        if (f.length === 3 && (f[0] === 'b' || f[0] === 'f')) settings[f[1]] = f[2];
      }
    } else if (/^\/data\/Pictures\/.+\.png$/.test(r.key)) {
      photos[r.key] = Buffer.from(r.contents);
    }
  }
  return { keys: found.map((r) => r.key).sort(), settings, photos };
}

function problems(s) {
  return s.log.filter((l) => l.type === 'error' || l.type === 'requestfailed' || /failed|not stored/.test(l.text))
    .map((l) => l.text);
}

test('two tabs, a photograph and a setting in each: the site reopened holds every one', async () => {
  const ctx = await browser.createBrowserContext();
  // Both tabs are open, each with the store as it was before either played.
  const first = await openGame(ctx, 'autoplay=1');
  const second = await openGame(ctx, 'script=' + PHOTOS.slice(1));
  // The first finishes the bedroom (a photograph, "VideoLock_5"), then the second, which loaded
  // before any of that, takes two photographs and taps the video button ("isVideoClosed").
  assert.equal(await playToExit(first), 'sparklehome: exit 0');
  const firstSaved = await savedPhotos(first, 1);
  assert.equal(await playToExit(second), 'sparklehome: exit 0');
  const secondSaved = await savedPhotos(second, 2);
  assert.deepEqual([...firstSaved, ...secondSaved],
    ['/data/Pictures/saveImage-1.png', '/data/Pictures/saveImage-2.png', '/data/Pictures/saveImage-3.png']);
  assert.deepEqual([...problems(first), ...problems(second)], []);
  await first.page.close();
  await second.page.close();

  const kept = await stored(ctx);
  assert.deepEqual(Object.keys(kept.photos).sort(), [...firstSaved, ...secondSaved]);
  for (const [key, png] of Object.entries(kept.photos)) assert.equal(png.subarray(1, 4).toString(), 'PNG', key);
  assert.deepEqual(kept.settings, { AdScaleRatio: '1', VideoLock_5: '1', isVideoClosed: '1' });
  // The site opened again lists every photograph.
  const gallery = await b.openPage(browser, origin + '/gallery.html', { context: ctx });
  await passGate(gallery.page);
  assert.equal(await gallery.page.evaluate(() => document.querySelectorAll('figure').length), 3);
  await ctx.close();
});

test('site data cleared while the game runs: what comes after is stored, and said saved only then', async () => {
  const ctx = await browser.createBrowserContext();
  const s = await openGame(ctx, 'script=' + PHOTOS.slice(1));
  // Up to just after the first photograph (9.8 s).
  assert.equal(await steps(s, 610), 610);
  assert.deepEqual(await savedPhotos(s, 1), ['/data/Pictures/saveImage-1.png']);
  await s.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
  assert.deepEqual((await stored(ctx)).keys, []);
  // The video button and the second photograph, into the emptied store.
  assert.equal(await playToExit(s), 'sparklehome: exit 0');
  const saved = await savedPhotos(s, 2);
  const kept = await stored(ctx);
  assert.deepEqual(Object.keys(kept.photos), [saved[1]]);
  assert.equal(saved[1], '/data/Pictures/saveImage-1.png', 'the emptied store has no photograph 1');
  assert.equal(kept.settings.isVideoClosed, '1');
  assert.equal(kept.settings.AdScaleRatio, '1');
  assert.deepEqual(problems(s), []);
  await ctx.close();
});

test('a photograph the storage refuses is said so on the console, never saved, and the game goes on', async () => {
  const ctx = await browser.createBrowserContext();
  const s = await openGame(ctx, 'script=' + PHOTOS.slice(1));
  await s.page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (typeof key === 'string' && key.startsWith('/data/Pictures/')) {
        throw new DOMException('the disk is full', 'QuotaExceededError');
      }
      return put.apply(this, arguments);
    };
  });
  assert.equal(await playToExit(s), 'sparklehome: exit 0');
  const refused = /^sparklehome: the photograph saveImage\.png was not stored: .*QuotaExceededError/;
  for (let i = 0; i < 200 && s.log.filter((l) => refused.test(l.text)).length < 2; i++) {
    await new Promise((r) => setTimeout(r, 25));
  }
  assert.equal(s.log.filter((l) => refused.test(l.text)).length, 2, s.log.map((l) => l.text).join('\n'));
  assert.equal(s.lines().filter((l) => /^host: saveToGallary saveImage\.png$/.test(l)).length, 2);
  assert.deepEqual(s.log.filter((l) => SAVED.test(l.text)), []);
  assert.deepEqual(Object.keys((await stored(ctx)).photos), []);
  assert.deepEqual(s.log.filter((l) => l.type === 'error').map((l) => l.text), []);
  await ctx.close();
});

// Deletes the gallery's first listed photograph, confirmed, and waits until the page has done with it.
async function deleteFirst(g) {
  // In front: a hidden tab runs no animation frames, which a click waits for.
  await g.page.bringToFront();
  const before = await g.page.$$eval('figure', (f) => f.length);
  await g.page.click('figure button.delete');
  await g.page.click('figure button.confirm');
  await g.page.waitForFunction((n) => document.querySelectorAll('figure').length === n - 1, { polling: 50, timeout: 5000 }, before);
}

test('a photograph deleted in the gallery is gone for every tab, and a deletion takes only the photograph it showed', async () => {
  const ctx = await browser.createBrowserContext();
  const first = await openGame(ctx, 'autoplay=1');
  assert.equal(await playToExit(first), 'sparklehome: exit 0');
  assert.deepEqual(await savedPhotos(first, 1), ['/data/Pictures/saveImage-1.png']);
  // A second game, opened now, holds that photograph in its own copy of the data folder.
  const second = await openGame(ctx, 'script=' + PHOTOS.slice(1));
  // Two galleries list it; one deletes it.
  const [g1, g2] = [await b.openPage(browser, origin + '/gallery.html', { context: ctx }),
    await b.openPage(browser, origin + '/gallery.html', { context: ctx })];
  for (const g of [g1, g2]) {
    await g.page.bringToFront();
    await passGate(g.page);
    assert.equal(await g.page.$$eval('figure', (f) => f.length), 1);
  }
  await deleteFirst(g2);
  assert.deepEqual(Object.keys((await stored(ctx)).photos), []);
  // The second game's photographs take the numbers free in the storage, the first one again, and
  // its own copy of the deleted one never comes back.
  assert.equal(await playToExit(second), 'sparklehome: exit 0');
  const saved = await savedPhotos(second, 2);
  assert.deepEqual(saved, ['/data/Pictures/saveImage-1.png', '/data/Pictures/saveImage-2.png']);
  const kept = await stored(ctx);
  assert.deepEqual(Object.keys(kept.photos).sort(), saved);
  // The other gallery still shows the photograph it listed: deleting it removes that one, which
  // has gone, and not the new photograph under its name.
  await g1.page.bringToFront();
  await g1.page.click('figure button.delete');
  await g1.page.click('figure button.confirm');
  await g1.page.waitForFunction(() => /already been deleted/.test(document.getElementById('note').textContent), { polling: 50, timeout: 5000 });
  // and lists what the storage holds now.
  assert.equal(await g1.page.$$eval('figure', (f) => f.length), 2);
  const after = await stored(ctx);
  assert.deepEqual(Object.keys(after.photos).sort(), saved);
  assert.ok(after.photos[saved[0]].equals(kept.photos[saved[0]]));
  // Every tab closed, the site opened again lists the two.
  for (const s of [first, second, g1, g2]) await s.page.close();
  const later = await b.openPage(browser, origin + '/gallery.html', { context: ctx });
  await passGate(later.page);
  assert.equal(await later.page.$$eval('figure', (f) => f.length), 2);
  assert.deepEqual([...problems(first), ...problems(second), ...problems(g1), ...problems(g2)], []);
  await ctx.close();
});
