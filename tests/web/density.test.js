// The page on screens of different density: the drawing buffer follows the screen's device pixels
// up to two pixels per design unit on each axis, the game draws from the sharp set where the
// screen has 1.5 device pixels per design unit (each scene's first frame from the plain set, its
// packages' sharp sets swapped in once it is up), touches still land where they are given, in CSS
// pixels, and offline every scene is as sharp as online.
//   node --test tests/web/
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { before, after, test } = require('node:test');
const b = require('./browser');
const { serve, shutDown } = require('./server');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.resolve(process.env.SPARKLE_WEB_SITE || path.join(ROOT, 'build-web/site'));
// "textures: N pictures, M of them sharp, X MB of pixels" (?trace=textures)
const TEXTURES = /^textures: (\d+) pictures, (\d+) of them sharp/;

let browser, server, origin;

before(async () => ({ browser, server, origin } = await b.startSite(SITE, 'index.html')));
after(() => b.stopSite({ browser, server }));

const pictures = (s) => s.lines().map((l) => TEXTURES.exec(l)).filter(Boolean).map((m) => ({ all: +m[1], sharp: +m[2] }));

// Waits until the latest textures line has every picture sharp.
async function allSharp(s, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const last = pictures(s).pop();
    if (last && last.all > 0 && last.sharp === last.all) return last;
    if (Date.now() - start > timeout) throw new Error(`not every picture sharp: ${JSON.stringify(pictures(s).slice(-3))}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The scene that is up: all sharp soon on a screen of density 2; on a plain one, still plain a
// second later, with no sharp package asked for.
async function expectSet(s, screen, sharpFetched) {
  if (screen.density === 2) return allSharp(s);
  await new Promise((r) => setTimeout(r, 1000));
  assert.equal(pictures(s).pop().sharp, 0);
  assert.deepEqual(sharpFetched, [], 'a plain screen fetched a sharp set');
}

const problems = (s) => s.log.filter((l) => l.type === 'error' || l.type === 'requestfailed');

// The play button's centre and the rooms' pictures on the level screen, in the 1024 x 768 design
// (y down), with the class each opens.
const PLAY = [520, 477];
const ROOMS = [
  { at: [256, 142], scene: 'Room' },
  { at: [269, 480], scene: 'Bathroom' },
  { at: [570, 142], scene: 'Kitchen' },
  { at: [878, 142], scene: 'FoodTable' },
  { at: [888, 480], scene: 'Hall' },
];
// The play button in the CSS pixels of a viewport: the title stands at the middle of a wider
// screen, its heights stretched to the viewport's.
const playOn = ([w, h]) => [w / 2 + (PLAY[0] - 512) * w / 1024, PLAY[1] * h / 768];

const screens = [
  { dpr: 1, viewport: [1024, 768], buffer: [1024, 768], density: 1 },
  { dpr: 2, viewport: [1024, 768], buffer: [2048, 1536], density: 2 },
  // Bounded at two pixels per design unit on each axis: the sharpest pictures have no more.
  { dpr: 3, viewport: [1024, 768], buffer: [2048, 1536], density: 2 },
  // A phone held landscape: 2532 x 1170 device pixels, 1.52 per design unit down.
  { dpr: 3, viewport: [844, 390], buffer: [2048, 1170], density: 2 },
];

// The canvas's drawing buffer, its CSS size and the set the game draws from.
const canvasNow = (s) => s.page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { buffer: [c.width, c.height], css: [r.width, r.height], density: Module._sparkle_web_density() };
});

// The game draws over the whole buffer: no corner of the page's picture is left black (the colour
// the game clears to), as it would be where a viewport missed part of the buffer.
async function expectWholeFrame(s) {
  const png = await s.page.screenshot({ encoding: 'base64' });
  const corners = await s.page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
    const w = c.width - 3, h = c.height - 3;
    return [at(2, 2), at(w, 2), at(2, h), at(w, h)];
  }, png);
  for (const rgb of corners) assert.ok(rgb.some((v) => v > 40), `a black corner: ${JSON.stringify(corners)}`);
}

for (const screen of screens) {
  const [w, h] = screen.viewport;
  test(`at ${w}x${h}, devicePixelRatio ${screen.dpr}, the buffer is ${screen.buffer.join('x')} and the pictures of density ${screen.density}`, async () => {
    const s = await b.openPage(browser, `${origin}/?trace=scene,textures`, { dpr: screen.dpr, width: w, height: h });
    const sharpFetched = [];
    s.page.on('request', (r) => { if (/-2x\.pack/.test(r.url())) sharpFetched.push(r.url()); });
    try {
      await b.waitForGame(s);
      const up = Date.now();
      const canvas = await canvasNow(s);
      assert.deepEqual(canvas.buffer, screen.buffer);
      assert.deepEqual(canvas.css, screen.viewport);
      assert.equal(canvas.density, screen.density);
      // The title's first pictures are the plain set's, whatever the screen.
      const first = pictures(s)[0];
      assert.ok(first && first.sharp === 0, `the first frame's pictures: ${JSON.stringify(first)}`);
      await expectSet(s, screen, sharpFetched);
      await expectWholeFrame(s);
      // A tap on the play button, in CSS pixels, opens the level screen, whose sharp pictures come
      // once it is up.
      // The title takes touches 2 s after it is up.
      await new Promise((r) => setTimeout(r, Math.max(0, up + 2600 - Date.now())));
      await b.tap(s, ...playOn(screen.viewport));
      await b.waitForLine(s, /^scene: transition over$/, 20000);
      await expectSet(s, screen, sharpFetched);
      assert.deepEqual(problems(s), []);
    } finally {
      await s.ctx.close();
    }
  });
}

test('a phone opened upright and turned draws at its own bounded pixels, sharp, and keeps them bounded when turned again', async () => {
  const phone = screens[screens.length - 1];
  const [w, h] = phone.viewport;
  const s = await b.openPage(browser, `${origin}/?trace=scene,textures`, { dpr: 3, width: h, height: w });
  try {
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(await s.page.evaluate(() => !!document.querySelector('script[src^="sparklehome.js"]')), false, 'the game started upright');
    await s.page.setViewport({ width: w, height: h, deviceScaleFactor: 3, hasTouch: true });
    await b.waitForGame(s);
    const turned = await canvasNow(s);
    assert.deepEqual(turned.buffer, phone.buffer);
    assert.equal(turned.density, 2);
    await allSharp(s);
    await expectWholeFrame(s);
    // Upright again, behind the turn picture: no axis above two pixels per design unit, none
    // above the screen's own (390 x 844 at ratio 3 is 1170 x 2532); the height bounded, 1536 at
    // most, and the width at the same ratio.
    await s.page.setViewport({ width: h, height: w, deviceScaleFactor: 3, hasTouch: true });
    await s.page.waitForFunction(() => document.getElementById('canvas').height > 1200, { polling: 50, timeout: 5000 });
    const upright = await canvasNow(s);
    assert.ok(upright.buffer[0] <= 1170 && upright.buffer[1] <= 1536 && upright.buffer[1] >= 1500, `upright: ${upright.buffer}`);
    assert.ok(Math.abs(upright.buffer[0] / h - upright.buffer[1] / w) < 0.01, `upright, two ratios: ${upright.buffer}`);
    await s.page.setViewport({ width: w, height: h, deviceScaleFactor: 3, hasTouch: true });
    await s.page.waitForFunction(() => document.getElementById('canvas').width === 2048, { polling: 50, timeout: 5000 });
    assert.deepEqual((await canvasNow(s)).buffer, phone.buffer);
    await new Promise((r) => setTimeout(r, 500));
    await expectWholeFrame(s);
    assert.deepEqual(problems(s), []);
  } finally {
    await s.ctx.close();
  }
});

// Waits for a console line matching re that comes after the first `from` lines of the log.
async function lineAfter(s, from, re, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const hit = s.log.slice(from).find((l) => re.test(l.text));
    if (hit) return hit.text;
    if (Date.now() - start > timeout) throw new Error(`no line like ${re}; last: ${s.log.slice(-8).map((l) => l.text).join(' | ')}`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

test('at devicePixelRatio 2 a visit that saw only the title leaves every scene sharp with the network gone', async () => {
  // A server of its own, to stop while the page stays open.
  const own = await serve(SITE, { port: 0 });
  const at = `http://127.0.0.1:${own.address().port}`;
  const sharpSets = fs.readdirSync(SITE).filter((f) => f.endsWith('-2x.pack')).map((f) => '/' + f).sort();
  assert.ok(sharpSets.length > 2, `sharp sets: ${sharpSets}`);
  const s = await b.openPage(browser, `${at}/?trace=scene,textures`, { dpr: 2 });
  try {
    await b.waitForGame(s);
    await allSharp(s);
    // Only the title is seen; the offline copy fills in the background once the plain sets are in.
    const kept = await s.page.evaluate(async (want) => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
      const c = await caches.open((await caches.keys()).find((n) => n.startsWith('sparklehome-')));
      let names = [];
      for (let i = 0; i < 600; ++i) {
        names = (await c.keys()).map((r) => new URL(r.url).pathname);
        if (want.every((f) => names.includes(f))) break;
        await new Promise((r) => setTimeout(r, 50));
      }
      return names.filter((n) => n.endsWith('-2x.pack')).sort();
    }, sharpSets);
    assert.deepEqual(kept, sharpSets, 'the offline copy lacks sharp sets');
    assert.ok(!s.lines().some((l) => /to LevelScreen$/.test(l)), 'the visit left the title');
    await shutDown(own);
    s.log.length = 0;
    await s.page.reload({ waitUntil: 'load' });
    await b.waitForGame(s);
    const up = Date.now();
    assert.equal(pictures(s)[0].sharp, 0, 'the first frame waits for no sharp picture');
    await allSharp(s);
    await new Promise((r) => setTimeout(r, Math.max(0, up + 2600 - Date.now())));
    let from = s.log.length;
    await b.tap(s, ...PLAY);
    await lineAfter(s, from, /^scene: transition over$/);
    await allSharp(s);
    for (const room of ROOMS) {
      // The level screen takes touches 2 s after it is up.
      await new Promise((r) => setTimeout(r, 2300));
      from = s.log.length;
      await b.tap(s, ...room.at);
      await lineAfter(s, from, new RegExp(`^scene: entered ${room.scene}$`));
      await lineAfter(s, from, /^scene: transition over$/);
      await allSharp(s);
      // A room takes the back key 2 s after it is up.
      await new Promise((r) => setTimeout(r, 2300));
      from = s.log.length;
      await s.page.keyboard.press('Escape');
      await lineAfter(s, from, /^scene: transition over$/);
    }
    assert.deepEqual(problems(s), []);
    assert.deepEqual(s.log.filter((l) => /cannot|not kept/.test(l.text)).map((l) => l.text), []);
  } finally {
    await s.ctx.close();
    if (own.listening) await shutDown(own);
  }
});
