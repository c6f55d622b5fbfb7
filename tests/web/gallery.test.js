// The grown-ups' page in headless Chromium on the built site: its gate (a number in words, typed in
// digits), which every way in meets and before which no photograph is read, the deletion of a
// photograph after a confirmation, the size of every control, and the one place the browser is
// asked to keep the site's storage for good.
//   node --test tests/web/gallery.test.js
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { before, after, test } = require('node:test');
const b = require('./browser');
const { gateNumber, answerGate, passGate } = require('./gate');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.resolve(process.env.SPARKLE_WEB_SITE || path.join(ROOT, 'build-web/site'));
const EXIT = /^sparklehome: exit (\d+)$/;
const KEPT = /^sparklehome: storage kept for good: /;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let browser, server, origin;

before(async () => ({ browser, server, origin } = await b.startSite(SITE, 'gallery.html')));
after(() => b.stopSite({ browser, server }));

// A context whose storage holds the bedroom's photograph (the autoplay takes one).
async function contextWithPhoto() {
  const ctx = await browser.createBrowserContext();
  const s = await b.openPage(browser, origin + '/?autoplay=1&seed=1&fast=1', { context: ctx });
  assert.equal(await b.waitForLine(s, EXIT, 60000), 'sparklehome: exit 0');
  await sleep(500);
  await s.page.close();
  return ctx;
}

// Keeps, from the document's start, what the page reads of the storage and shows: databases
// opened, object URLs made, pictures put into the document, and calls to navigator.storage.persist.
function watchGallery(page) {
  return page.evaluateOnNewDocument(() => {
    const seen = window.__seen = { opened: 0, urls: 0, images: 0, persist: 0 };
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...a) {
      seen.opened++;
      return open.apply(this, a);
    };
    const make = URL.createObjectURL;
    URL.createObjectURL = (...a) => {
      seen.urls++;
      return make.apply(URL, a);
    };
    new MutationObserver((records) => {
      for (const r of records) for (const n of r.addedNodes) if (n.nodeName === 'IMG' || (n.querySelector && n.querySelector('img'))) seen.images++;
    }).observe(document, { childList: true, subtree: true });
    if (window.StorageManager && StorageManager.prototype.persist) {
      const persist = StorageManager.prototype.persist;
      StorageManager.prototype.persist = function (...a) {
        seen.persist++;
        return persist.apply(this, a);
      };
    }
  });
}

const seen = (page) => page.evaluate(() => ({ ...window.__seen, figures: document.querySelectorAll('figure').length }));

// Every control shown (links, buttons, fields) with a side under 48 CSS pixels.
const smallControls = (page) => page.evaluate(() => Array.from(document.querySelectorAll('a, button, input'))
  .filter((e) => e.getClientRects().length > 0)
  .map((e) => ({ what: e.id || e.className || e.textContent, r: e.getBoundingClientRect() }))
  .filter((c) => c.r.width < 48 || c.r.height < 48)
  .map((c) => `${c.what} ${c.r.width}x${c.r.height}`));

test('the gallery shows its gate and no photograph until the number in words is typed in digits', async () => {
  const ctx = await contextWithPhoto();
  for (const [width, height] of [[1024, 768], [844, 390]]) {
    const g = await b.openPage(browser, null, { context: ctx, width, height, before: watchGallery });
    await g.page.goto(origin + '/gallery.html', { waitUntil: 'load' });
    const n = await gateNumber(g.page);
    await sleep(300);
    assert.deepEqual(await seen(g.page), { opened: 0, urls: 0, images: 0, persist: 0, figures: 0 }, 'before the gate');
    assert.deepEqual(await smallControls(g.page), [], 'the gate');
    // A wrong number keeps it shut, shut fast for a while, and another number comes.
    await answerGate(g.page, n === 999 ? 100 : n + 1);
    assert.equal(await g.page.$eval('#wrong', (e) => !e.hidden), true);
    assert.equal(await g.page.$eval('#answer', (e) => e.disabled), true);
    await sleep(2500);
    assert.equal(await g.page.$eval('#answer', (e) => e.disabled), true, 'the gate opened for answers too soon');
    await gateNumber(g.page);
    await g.page.waitForFunction(() => !document.getElementById('answer').disabled, { polling: 50, timeout: 3000 });
    // An answer the old number would have passed is wrong now unless drawn again (one in 900).
    assert.deepEqual(await seen(g.page), { opened: 0, urls: 0, images: 0, persist: 0, figures: 0 }, 'after a wrong answer');
    await passGate(g.page);
    const after = await seen(g.page);
    assert.equal(after.figures, 1);
    assert.ok(after.opened > 0 && after.images === 1, JSON.stringify(after));
    assert.deepEqual(await smallControls(g.page), [], `the gallery at ${width}x${height}`);
    assert.deepEqual(g.log.filter((l) => l.type === 'error'), []);
    await g.page.close();
  }
  await ctx.close();
});

test('the gate draws its number afresh each time the page is shown', async () => {
  const ctx = await browser.createBrowserContext();
  const numbers = [];
  for (let i = 0; i < 4; i++) {
    const g = await b.openPage(browser, origin + '/gallery.html', { context: ctx });
    numbers.push(await gateNumber(g.page));
    await g.page.close();
  }
  assert.ok(new Set(numbers).size > 1, `the same number four times: ${numbers}`);
  await ctx.close();
});

test('a gallery left and come back to meets the gate again, with no photograph in it', async () => {
  const ctx = await contextWithPhoto();
  const g = await b.openPage(browser, origin + '/gallery.html', { context: ctx });
  await passGate(g.page);
  assert.equal(await g.page.$$eval('figure', (f) => f.length), 1);
  // Another page, then the back button: the browser may show the gallery again from its page
  // cache, as it was left.
  await g.page.goto(origin + '/web-icon-192.png');
  await g.page.goBack();
  const restored = await g.page.evaluate(() => performance.getEntriesByType('navigation')[0].type);
  await gateNumber(g.page);
  assert.deepEqual(await g.page.evaluate(() => [document.getElementById('photos').hidden, document.querySelectorAll('figure, img').length]), [true, 0], restored);
  await ctx.close();
});

test('a grown-up deletes a photograph after a confirmation, from the storage the game keeps', async () => {
  const ctx = await contextWithPhoto();
  const g = await b.openPage(browser, origin + '/gallery.html', { context: ctx });
  await passGate(g.page);
  assert.equal(await g.page.$$eval('figure', (f) => f.length), 1);
  // Asked first; kept when the grown-up changes their mind.
  await g.page.click('figure button.delete');
  assert.deepEqual(await smallControls(g.page), [], 'the confirmation');
  await g.page.click('figure button.keep');
  assert.equal(await g.page.$$eval('figure button.delete', (f) => f.length), 1);
  await g.page.click('figure button.delete');
  await g.page.click('figure button.confirm');
  await g.page.waitForFunction(() => document.querySelectorAll('figure').length === 0, { polling: 50, timeout: 5000 });
  assert.match(await g.page.$eval('#note', (e) => e.textContent), /^No photographs/);
  const keys = await g.page.evaluate(() => new Promise((ok) => {
    const r = indexedDB.open('/data');
    r.onsuccess = () => {
      const req = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      req.onsuccess = () => ok(req.result);
    };
  }));
  assert.ok(keys.includes('/data/settings.txt'), `the rest of the storage went too: ${keys}`);
  assert.deepEqual(keys.filter((k) => /Pictures\/.+\.png$/.test(k)), []);
  // The game started again finds none either, and a new visit lists none.
  await g.page.goto(origin + '/gallery.html');
  await passGate(g.page);
  assert.equal(await g.page.$$eval('figure', (f) => f.length), 0);
  assert.deepEqual(g.log.filter((l) => l.type === 'error' || /not deleted/.test(l.text)), []);
  await ctx.close();
});

test('only the gallery, past its gate, asks the browser to keep the storage for good, and says the answer once', async () => {
  const ways = [
    { what: 'a browser with the call', remove: false, want: /: (yes|no)$/ },
    { what: 'a browser without it', remove: true, want: /: this browser cannot be asked/ },
  ];
  for (const way of ways) {
    const ctx = await browser.createBrowserContext();
    const before = async (page) => {
      if (way.remove) await page.evaluateOnNewDocument(() => { delete StorageManager.prototype.persist; });
      await watchGallery(page);
    };
    const game = await b.openPage(browser, origin + '/', { context: ctx, before });
    await b.waitForGame(game);
    await sleep(3000);
    assert.equal((await seen(game.page)).persist, 0, `${way.what}: the game's page asked`);
    assert.deepEqual(game.log.filter((l) => KEPT.test(l.text)), [], way.what);
    const g = await b.openPage(browser, origin + '/gallery.html', { context: ctx, before });
    await gateNumber(g.page);
    await sleep(500);
    assert.deepEqual(g.log.filter((l) => KEPT.test(l.text)), [], `${way.what}: said before the gate`);
    await passGate(g.page);
    const line = await b.waitForLine(g, KEPT, 10000);
    assert.match(line, way.want, way.what);
    await sleep(500);
    assert.equal(g.log.filter((l) => KEPT.test(l.text)).length, 1, way.what);
    assert.equal((await seen(g.page)).persist, way.remove ? 0 : 1, way.what);
    await ctx.close();
  }
});
