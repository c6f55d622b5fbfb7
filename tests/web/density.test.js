// The page on screens of different density: the drawing buffer follows devicePixelRatio up to 2
// device pixels per CSS pixel, the game draws from the sharp set where it has two pixels per
// design unit (each scene's first frame from the plain set, its packages' sharp sets swapped in
// once it is up), and touches still land where they are given, in CSS pixels.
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

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: build it with scripts/build-web.sh`);
  server = await serve(SITE, { port: 0 });
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await b.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await shutDown(server);
});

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

const screens = [
  { dpr: 1, buffer: [1024, 768], density: 1 },
  { dpr: 2, buffer: [2048, 1536], density: 2 },
  { dpr: 3, buffer: [2048, 1536], density: 2 },  // capped: the sharpest pictures have two pixels a unit
];

for (const screen of screens) {
  test(`at devicePixelRatio ${screen.dpr} the buffer is ${screen.buffer.join('x')} and the pictures of density ${screen.density}`, async () => {
    const s = await b.openPage(browser, `${origin}/?trace=scene,textures`, { dpr: screen.dpr });
    const sharpFetched = [];
    s.page.on('request', (r) => { if (/-2x\.pack/.test(r.url())) sharpFetched.push(r.url()); });
    try {
      await b.waitForGame(s);
      const up = Date.now();
      const canvas = await s.page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, density: Module._sparkle_web_density() };
      });
      assert.deepEqual([canvas.w, canvas.h], screen.buffer);
      assert.deepEqual([canvas.cssW, canvas.cssH], [1024, 768]);
      assert.equal(canvas.density, screen.density);
      // The title's first pictures are the plain set's, whatever the screen.
      const first = pictures(s)[0];
      assert.ok(first && first.sharp === 0, `the first frame's pictures: ${JSON.stringify(first)}`);
      await expectSet(s, screen, sharpFetched);
      // A tap on the play button, in CSS pixels, opens the level screen, whose sharp pictures come
      // once it is up.
      // The title takes touches 2 s after it is up.
      await new Promise((r) => setTimeout(r, Math.max(0, up + 2600 - Date.now())));
      await b.tap(s, 520, 477);
      await b.waitForLine(s, /^scene: transition over$/, 20000);
      await expectSet(s, screen, sharpFetched);
      assert.deepEqual(problems(s), []);
    } finally {
      await s.ctx.close();
    }
  });
}

test('at devicePixelRatio 2 the sharp pictures a visit fetched are there with the network gone', async () => {
  // A server of its own, to stop while the page stays open.
  const own = await serve(SITE, { port: 0 });
  const at = `http://127.0.0.1:${own.address().port}`;
  const s = await b.openPage(browser, `${at}/?trace=textures`, { dpr: 2 });
  try {
    await b.waitForGame(s);
    await allSharp(s);
    const kept = await s.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
      const c = await caches.open((await caches.keys()).find((n) => n.startsWith('sparklehome-')));
      // The worker keeps a sharp set once the page has it: wait for the title's to be stored.
      for (let i = 0; i < 200; ++i) {
        const names = (await c.keys()).map((r) => new URL(r.url).pathname);
        if (names.includes('/title-2x.pack')) return names;
        await new Promise((r) => setTimeout(r, 50));
      }
      return (await c.keys()).map((r) => new URL(r.url).pathname);
    });
    assert.ok(kept.includes('/title-2x.pack'), `the title's sharp set was not kept: ${kept}`);
    await shutDown(own);
    s.log.length = 0;
    await s.page.reload({ waitUntil: 'load' });
    await b.waitForGame(s);
    assert.equal(pictures(s)[0].sharp, 0, 'the first frame waits for no sharp picture');
    await allSharp(s);
    assert.deepEqual(problems(s), []);
  } finally {
    await s.ctx.close();
    if (own.listening) await shutDown(own);
  }
});
