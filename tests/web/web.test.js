// The game in a real browser: headless Chromium on the built site (build-web/site, or
// SPARKLE_WEB_SITE) served on 127.0.0.1, held against the native headless player
// (build/sparklehome, or SPARKLE_PLAYER) where both should agree.
//   node --test tests/web/
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after, test } = require('node:test');
const b = require('./browser');
const { gateNumber, passGate } = require('./gate');
const frames = require('./frames');
const { serve, shutDown } = require('./server');
const { PLAYER, runNative } = require('./native');
const { restamp } = require('../../web/site');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.resolve(process.env.SPARKLE_WEB_SITE || path.join(ROOT, 'build-web/site'));
const SCRIPTS = path.join(__dirname, 'scripts');
const EXIT = /^sparklehome: exit (\d+)$/;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let browser, server, origin;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-web-test-'));

async function startServer(port = 0) {
  const extra = {};
  for (const f of fs.readdirSync(SCRIPTS)) extra['/test-scripts/' + f] = path.join(SCRIPTS, f);
  server = await serve(SITE, { port, extra });
  origin = `http://127.0.0.1:${server.address().port}`;
}

const stopServer = () => shutDown(server);

before(async () => {
  for (const f of ['index.html', 'sparklehome.js', 'sparklehome.wasm', 'title-1x.pack', 'sw.js']) {
    assert.ok(fs.existsSync(path.join(SITE, f)), `the site lacks ${f}: build it with scripts/build-web.sh`);
  }
  assert.ok(fs.existsSync(PLAYER), `no native player at ${PLAYER}`);
  await startServer();
  browser = await b.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await stopServer();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// The native headless player's stdout lines (and its exit status).
const native = (args) => runNative(tmp, args);

function problems(session) {
  return session.log.filter((l) => l.type === 'error' || l.type === 'requestfailed').map((l) => l.text);
}

// Plays a script file of the player's format through the browser's own input: touches at canvas
// pixels, Escape for the back key, real time for waits.
async function playByTouch(session, file) {
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const [cmd, ...rest] = raw.replace(/#.*/, '').trim().split(/\s+/);
    const n = rest.map(Number);
    if (!cmd || cmd === 'shot') continue;
    if (cmd === 'wait') await sleep(n[0] * 1000);
    else if (['down', 'move', 'up', 'cancel'].includes(cmd)) await b.touch(session, cmd, n[0], n[1], n[2] || 0);
    else if (cmd === 'drag') {
      const [x1, y1, x2, y2, s] = n;
      const t0 = Date.now();
      await b.touch(session, 'down', x1, y1);
      for (let t; (t = (Date.now() - t0) / 1000) < s; await sleep(16)) {
        await b.touch(session, 'move', x1 + (x2 - x1) * t / s, y1 + (y2 - y1) * t / s);
      }
      await b.touch(session, 'move', x2, y2);
      await b.touch(session, 'up', x2, y2);
    } else if (cmd === 'key' && rest[0] === 'back') await session.page.keyboard.press('Escape');
    else throw new Error(`${file}: cannot play "${raw}" by touch`);
  }
}

test('the page loads and draws the title with no console error', async () => {
  const s = await b.openPage(browser, origin + '/');
  await b.waitForGame(s);
  await sleep(1500);
  assert.deepEqual(problems(s), []);
  await s.page.screenshot({ path: path.join(tmp, 'title.png') });
  await s.ctx.close();
});

// The run's last frame, kept on the page as a picture, once it is decoded and painted.
async function waitForLastFrame(session) {
  await session.page.waitForFunction(async () => {
    const img = document.getElementById('last-frame');
    if (!img) return false;
    await img.decode();
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    return true;
  }, { polling: 50 });
}

test('the game keeps WebGL where the browser names a renderer that draws on the processor', async () => {
  // Firefox on a software GPU calls its WebGL renderer "llvmpipe, or similar"; here Chromium's
  // WebGL is made to say so. A canvas that holds WebGL gives no 2D context: the game must stay on it.
  const shots = path.join(tmp, 'title-shots');
  assert.equal(native(['--script', path.join(SCRIPTS, 'title.txt'), '--seed', '1', '--screenshots', shots]).status, 0);
  const s = await b.openPage(browser, null, {
    before: (page) => page.evaluateOnNewDocument(() => {
      for (const C of [WebGLRenderingContext, WebGL2RenderingContext]) {
        const get = C.prototype.getParameter;
        C.prototype.getParameter = function (p) {
          return p === 0x1F01 ? 'llvmpipe, or similar' : get.call(this, p);
        };
      }
    }),
  });
  await s.page.goto(`${origin}/?script=test-scripts/title.txt&seed=1`);
  assert.equal(await b.waitForLine(s, EXIT, 60000), 'sparklehome: exit 0');
  await waitForLastFrame(s);
  await expectPageShows(s, 'web-title-llvmpipe.png', path.join(shots, 'title.png'));
  assert.deepEqual(problems(s), []);
  await s.ctx.close();
});

test('the autoplay of all rooms writes the native player\'s report lines', async () => {
  const want = native(['--autoplay', 'all', '--seed', '1']);
  assert.equal(want.status, 0);
  const s = await b.openPage(browser, origin + '/?autoplay=all&seed=1&fast=1');
  const exit = await b.waitForLine(s, EXIT, 180000);
  const got = s.lines().filter((l) => l.startsWith('autoplay:'));
  assert.deepEqual(got, want.lines.filter((l) => l.startsWith('autoplay:')));
  assert.equal(got.length, 5);
  assert.equal(exit, 'sparklehome: exit 0');
  assert.deepEqual(problems(s), []);
  await s.ctx.close();
});

test('a visit played by touch logs what the same script logs in the native player', async () => {
  const script = path.join(SCRIPTS, 'visit.txt');
  const want = native(['--script', script, '--seed', '1', '--trace', 'scene']);
  assert.equal(want.status, 0);
  const s = await b.openPage(browser, origin + '/?seed=1&trace=scene');
  await b.waitForLine(s, /^scene: entered MainScreen$/);
  await playByTouch(s, script);
  await sleep(500);
  assert.deepEqual(s.lines(), want.lines);
  await s.ctx.close();
});

test('a mouse click is a finger too', async () => {
  const s = await b.openPage(browser, origin + '/?trace=scene');
  await b.waitForLine(s, /^scene: entered MainScreen$/);
  await sleep(2500);
  await s.page.mouse.click(520, 477);
  await b.waitForLine(s, /^scene: fade 1 s from MainScreen to LevelScreen$/, 5000);
  await s.ctx.close();
});

// Photographs the page (kept in the test folder as `name`) and holds it to the native picture. The
// renderers filter edges differently and the photograph may come a frame or two late; another
// scene, a wrong scale or a wrong colour differs by far more than 1 % of the pixels.
async function expectPageShows(session, name, nativePng) {
  const web = await session.page.screenshot({ path: path.join(tmp, name) });
  const d = await b.comparePictures(browser, web, fs.readFileSync(nativePng));
  assert.ok(d.sameSize, `sizes differ: ${d.sizes}`);
  assert.ok(d.differing < 0.01, `${(d.differing * 100).toFixed(2)} % of pixels differ (mean ${d.meanDiff.toFixed(2)})`);
}

test('the canvas shows what the native player draws at the same moment', async () => {
  // The game plays the script itself (game time is exact) and the page is photographed when it
  // reaches the "shot" line, while the run goes on.
  const script = path.join(SCRIPTS, 'picture.txt');
  const shots = path.join(tmp, 'native-shots');
  assert.equal(native(['--script', script, '--seed', '1', '--screenshots', shots]).status, 0);
  const s = await b.openPage(browser, `${origin}/?script=test-scripts/picture.txt&seed=1`);
  await b.waitForLine(s, /^sparklehome: shot room\b/, 60000);
  await expectPageShows(s, 'web-room.png', path.join(shots, 'room.png'));
  await s.ctx.close();
});

test('a finished run leaves its last frame on the canvas', async () => {
  const script = path.join(SCRIPTS, 'ending.txt');
  const shots = path.join(tmp, 'ending-shots');
  assert.equal(native(['--script', script, '--seed', '1', '--screenshots', shots]).status, 0);
  const s = await b.openPage(browser, `${origin}/?script=test-scripts/ending.txt&seed=1&fast=1`);
  assert.equal(await b.waitForLine(s, EXIT, 60000), 'sparklehome: exit 0');
  await sleep(300);
  await expectPageShows(s, 'web-ending.png', path.join(shots, 'end.png'));
  await s.ctx.close();
});

test('all five rooms played by real touches, frame for frame, log what the native player logs', async () => {
  // The autoplay plays on a screen that reports whole pixels, as a browser's touch events do, and
  // its input is kept; played again by the native player it is the same game, line for line.
  const input = path.join(tmp, 'five-rooms.txt');
  const auto = native(['--autoplay', 'all', '--seed', '1', '--trace', 'scene', '--whole-pixels', '--record', input]);
  assert.equal(auto.status, 0);
  assert.equal(auto.lines.filter((l) => /^autoplay: \w+ complete:/.test(l)).length, 5);
  const want = native(['--script', input, '--seed', '1', '--trace', 'scene', '--relaunch']);
  assert.equal(want.status, 0);
  assert.deepEqual(want.lines, auto.lines.filter((l) => !l.startsWith('autoplay:')));
  // The page plays only the frames the input's waits name; every touch and key is a real one.
  const s = await b.openPage(browser, null);
  await frames.countInput(s.page);
  await s.page.goto(origin + '/?seed=1&trace=scene&step=manual', { waitUntil: 'load' });
  await b.waitForGame(s);
  // Every room's package first: a room whose files are still coming holds the game's clock.
  await b.waitForFiles(s);
  await frames.playFrameLocked(s, fs.readFileSync(input, 'utf8'));
  assert.deepEqual(s.lines(), want.lines);
  assert.deepEqual(problems(s), []);
  await s.ctx.close();
});

test('two fingers on the page are two touches, as in the native player', async () => {
  // What a finger took stays with it: finger 1's move and lift neither carry nor drop the piece
  // finger 0 took, which finger 0 then bins; a palm wobbling by the bin bins nothing of the piece
  // finger 1 drags, and the two lift in one frame. Each lift is a touch end of its own, frame for
  // frame what the native player logs.
  const script = path.join(SCRIPTS, 'two_fingers.txt');
  const want = native(['--script', script, '--seed', '1', '--trace', 'scene']);
  assert.equal(want.status, 0);
  assert.deepEqual(want.lines.filter((l) => /^(ItemCount|pos\[)/.test(l)), [
    'pos[1]=Vec2(-44.25,74.00);', 'ItemCount 1', 'pos[2]=Vec2(-44.25,74.00);', 'pos[3]=Vec2(-55.50,80.00);',
    'pos[4]=Vec2(247.00,268.00);',
  ]);
  const s = await b.openPage(browser, null);
  await frames.countInput(s.page);
  await s.page.goto(origin + '/?seed=1&trace=scene&step=manual', { waitUntil: 'load' });
  await b.waitForGame(s);
  await b.waitForFiles(s);
  await frames.playFrameLocked(s, fs.readFileSync(script, 'utf8'));
  assert.deepEqual(s.lines(), want.lines);
  assert.deepEqual(problems(s), []);
  await s.ctx.close();
});

// Keeps every AudioContext the page makes, and listens to what reaches its speakers.
function listenToAudio(page) {
  return page.evaluateOnNewDocument(() => {
    window.__contexts = [];
    window.__loudest = 0;
    const Base = window.AudioContext || window.webkitAudioContext;
    if (!Base) return;
    const taps = new Map();
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (dest, ...rest) {
      if (dest instanceof AudioDestinationNode) {
        let tap = taps.get(dest.context);
        if (!tap) {
          tap = dest.context.createAnalyser();
          tap.fftSize = 2048;
          taps.set(dest.context, tap);
          const buf = new Float32Array(tap.fftSize);
          setInterval(() => {
            tap.getFloatTimeDomainData(buf);
            for (const v of buf) window.__loudest = Math.max(window.__loudest, Math.abs(v));
          }, 20);
        }
        connect.call(this, tap);
      }
      return connect.call(this, dest, ...rest);
    };
    window.AudioContext = class extends Base {
      constructor(...a) {
        super(...a);
        window.__contexts.push(this);
      }
    };
    window.webkitAudioContext = window.AudioContext;
  });
}

// How many AudioContexts there were when the loading screen went (window.__contextsWhenShown).
function countContextsWhenShown(page) {
  return page.evaluateOnNewDocument(() => {
    document.addEventListener('DOMContentLoaded', () => {
      const loading = document.getElementById('loading');
      const seen = new MutationObserver(() => {
        if (!loading.classList.contains('gone')) return;
        window.__contextsWhenShown = window.__contexts.length;
        seen.disconnect();
      });
      seen.observe(loading, { attributes: true, attributeFilter: ['class'] });
    });
  });
}

test('sound is held until the first touch and then plays', async () => {
  const s = await b.openPage(browser, null, {
    before: async (page) => {
      await listenToAudio(page);
      await countContextsWhenShown(page);
    },
  });
  await s.page.goto(origin + '/?trace=audio');
  await b.waitForLine(s, /^audio: music SparklehomeBackground\.mp3 loop$/);
  await sleep(1000);
  const states = () => s.page.evaluate(() => window.__contexts.map((c) => c.state));
  const held = await states();
  assert.ok(held.length > 0, 'the game made no AudioContext');
  // Making the AudioContext takes a while on a slow device: the title is shown first.
  assert.equal(await s.page.evaluate(() => window.__contextsWhenShown), 0, 'the sound device held the title back');
  assert.ok(held.every((st) => st !== 'running'), `sound ran before any touch: ${held}`);
  // A corner of the title screen where no button stands.
  await b.tap(s, 1000, 380);
  await s.page.waitForFunction(() => window.__contexts.some((c) => c.state === 'running'), { timeout: 5000 });
  await s.page.waitForFunction(() => window.__loudest > 0.01, { timeout: 5000 });
  await s.ctx.close();
});

// The title's sounds come after its pictures (web/packages.txt): here both sound packages are held
// back. No warning while they are on their way; the title's effect asked for before its file came
// is dropped, not played when the file comes; asked for again, it plays; the launch's music starts
// when its file comes.
test('sounds that come after the title are taken as they come: the music starts, an early effect is dropped', async () => {
  const s = await b.openPage(browser, null, { before: listenToAudio });
  const gate = () => {
    let open;
    return { held: new Promise((r) => (open = r)), open: () => open() };
  };
  const effects = gate(), music = gate();
  await s.page.setRequestInterception(true);
  s.page.on('request', (r) => {
    if (/\/title-sounds-1x\.pack\b/.test(r.url())) effects.held.then(() => r.continue());
    else if (/\/music-1x\.pack\b/.test(r.url())) music.held.then(() => r.continue());
    else r.continue();
  });
  await s.page.goto(origin + '/?trace=audio');
  await b.waitForLine(s, /^audio: music SparklehomeBackground\.mp3 loop$/);
  const coming = (f) => s.page.evaluate((f) => window.sparkleFiles.fileComing(f), f);
  const loudest = () => s.page.evaluate(() => window.__loudest);
  const quiet = () => s.page.evaluate(() => (window.__loudest = 0));
  assert.equal(await coming('Sparkle86.mp3'), true);
  // Past the title's first 2 s, the sound running after a touch on empty sky, then the title.
  await sleep(2500);
  await b.tap(s, 1000, 380);
  await s.page.waitForFunction(() => window.__contexts.some((c) => c.state === 'running'), { timeout: 5000 });
  await b.tap(s, 512, 150);
  await b.waitForLine(s, /^audio: play Sparkle86\.mp3 id \d+$/);
  await sleep(800);
  assert.equal(await loudest(), 0, 'a sound played with no file there');

  effects.open();
  await s.page.waitForFunction(() => !window.sparkleFiles.fileComing('Sparkle86.mp3'), { timeout: 30000 });
  await sleep(800);
  assert.ok(await loudest() < 0.01, `the effect asked for before its file came was played late (${await loudest()})`);
  // The title takes a tap again 2 s after the last.
  await sleep(1500);
  await b.tap(s, 512, 150);
  await s.page.waitForFunction(() => window.__loudest > 0.01, { timeout: 5000 });
  // The effect over, and the music still on its way: silence again.
  await sleep(4000);
  await quiet();
  await sleep(500);
  assert.ok(await loudest() < 0.01, `something plays with the music held back (${await loudest()})`);
  assert.equal(await coming('SparklehomeBackground.mp3'), true);

  music.open();
  await s.page.waitForFunction(() => !window.sparkleFiles.fileComing('SparklehomeBackground.mp3'), { timeout: 30000 });
  await s.page.waitForFunction(() => window.__loudest > 0.01, { timeout: 5000 });
  assert.deepEqual(s.log.filter((l) => /cannot play/.test(l.text)).map((l) => l.text), [], 'a file on its way was warned of');
  assert.deepEqual(problems(s), []);
  await s.ctx.close();
});

test('hiding the page sends the game to the background and showing it brings it back', async () => {
  const s = await b.openPage(browser, origin + '/?trace=audio');
  await b.waitForLine(s, /^audio: music SparklehomeBackground\.mp3 loop$/);
  await sleep(500);
  const other = await s.ctx.newPage();
  await other.bringToFront();
  await b.waitForLine(s, /^audio: effects volume 0\.00$/, 10000);
  await s.page.bringToFront();
  await b.waitForLine(s, /^audio: effects volume 1\.00$/, 10000);
  const want = native(['--script', path.join(SCRIPTS, 'away.txt'), '--trace', 'audio']);
  assert.deepEqual(s.lines(), want.lines);
  await s.ctx.close();
});

// Every file of the game's storage (IDBFS in IndexedDB) that holds `text`.
function storedFilesHolding(page, text) {
  return page.evaluate(async (text) => {
    const found = [];
    for (const { name } of await indexedDB.databases()) {
      const db = await new Promise((ok, no) => {
        const r = indexedDB.open(name);
        r.onsuccess = () => ok(r.result);
        r.onerror = () => no(r.error);
      });
      for (const store of db.objectStoreNames) {
        await new Promise((ok) => {
          const cur = db.transaction(store).objectStore(store).openCursor();
          cur.onsuccess = () => {
            const c = cur.result;
            if (!c) return ok();
            const v = c.value;
            if (v && v.contents && new TextDecoder().decode(v.contents).includes(text)) found.push(String(c.key));
            c.continue();
          };
          cur.onerror = () => ok();
        });
      }
      db.close();
    }
    return found;
  }, text);
}

test('the stored settings survive a reload', async () => {
  // Finishing a room stores "VideoLock_5"; the next start loads the settings and writes them back
  // with "AdScaleRatio", so the key is still there only if the reload read what was kept.
  const s = await b.openPage(browser, origin + '/?autoplay=1&seed=1&fast=1');
  assert.equal(await b.waitForLine(s, EXIT, 60000), 'sparklehome: exit 0');
  await sleep(500);
  const kept = await storedFilesHolding(s.page, 'VideoLock_5');
  assert.equal(kept.length, 1, `files holding the key: ${kept}`);
  s.log.length = 0;
  await s.page.goto(origin + '/?trace=scene');
  await b.waitForLine(s, /^scene: entered MainScreen$/);
  await sleep(1000);
  assert.deepEqual(await storedFilesHolding(s.page, 'VideoLock_5'), kept);
  assert.deepEqual(await storedFilesHolding(s.page, 'AdScaleRatio'), kept);
  await s.ctx.close();
});

test('after one visit the game starts with the network gone', async () => {
  const s = await b.openPage(browser, origin + '/');
  await b.waitForGame(s);
  await s.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    }
  });
  const cached = await s.page.evaluate(async () => {
    const names = await caches.keys();
    const c = await caches.open(names.find((n) => n.startsWith('sparklehome-')));
    return (await c.keys()).map((r) => new URL(r.url).pathname);
  });
  // The plain set's packages; the sharp ones only a screen with the pixels fetches, and the worker
  // keeps them then (tests/web/density.test.js), so this page at ratio 1 has none.
  const packs = fs.readdirSync(SITE).filter((f) => f.endsWith('-1x.pack')).map((f) => '/' + f);
  const sharp = fs.readdirSync(SITE).filter((f) => f.endsWith('-2x.pack')).map((f) => '/' + f);
  assert.ok(packs.length > 1 && sharp.length > 1, `packages: ${packs} ${sharp}`);
  for (const f of ['/', '/sparklehome.js', '/sparklehome.wasm', ...packs]) assert.ok(cached.includes(f), `${f} not kept: ${cached}`);
  for (const f of sharp) assert.ok(!cached.includes(f), `${f} kept for a screen that never draws it`);
  const port = server.address().port;
  await stopServer();
  try {
    s.log.length = 0;
    await s.page.reload({ waitUntil: 'load' });
    await b.waitForGame(s);
    await sleep(1000);
    assert.deepEqual(problems(s), []);
  } finally {
    await startServer(port);
  }
  await s.ctx.close();
});

test('a first visit fetches every file once, and the offline copy is made from what came', async () => {
  // The server sees every request, the page's and the service worker's alike.
  const seen = [];
  const own = await serve(SITE, { port: 0, log: (line) => seen.push(line) });
  const at = `http://127.0.0.1:${own.address().port}`;
  try {
    const s = await b.openPage(browser, at + '/');
    await b.waitForGame(s);
    const kept = await s.page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      while (reg.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
      const c = await caches.open((await caches.keys()).find((n) => n.startsWith('sparklehome-')));
      return (await c.keys()).map((r) => new URL(r.url).pathname + new URL(r.url).search);
    });
    const sw = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
    const files = JSON.parse(/^const FILES = (.*);$/m.exec(sw)[1]).map(([url]) => new URL(url, at + '/').pathname + new URL(url, at + '/').search);
    assert.deepEqual([...kept].sort(), [...files].sort());
    const counts = {};
    for (const line of seen) {
      const [status, method, url] = line.split(' ');
      if (method === 'GET' && url !== '/sw.js') counts[url] = (counts[url] || 0) + 1;
      assert.equal(status, '200', line);
    }
    const twice = Object.entries(counts).filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], `fetched more than once: ${JSON.stringify(twice)}`);
    // Everything the offline copy holds crossed the network, once.
    for (const f of files) assert.equal(counts[f], 1, f);
    assert.deepEqual(problems(s), []);
    await s.ctx.close();
  } finally {
    await shutDown(own);
  }
});

test('a room tapped before its package has come waits on the level screen, its clock held and the loading shown', async () => {
  const script = 'wait 3\ndown 520 477\nwait 0.1\nup 520 477\nwait 4\ndown 256 142\nwait 0.05\nup 256 142\n';
  const after = 120;  // frames played once the bedroom is tapped
  const file = path.join(tmp, 'early-room.txt');
  fs.writeFileSync(file, script + `wait ${after / 60}\n`);
  const want = native(['--script', file, '--seed', '1', '--trace', 'scene']);
  assert.equal(want.status, 0);
  assert.ok(want.lines.includes('scene: entered Room'), want.lines.join('\n'));

  const s = await b.openPage(browser, null);
  await frames.countInput(s.page);
  let release = null;
  const held = new Promise((r) => (release = r));
  await s.page.setRequestInterception(true);
  s.page.on('request', (r) => {
    if (/\/bedroom-1x\.pack\b/.test(r.url())) held.then(() => r.continue());
    else r.continue();
  });
  await s.page.goto(origin + '/?seed=1&trace=scene&step=manual', { waitUntil: 'load' });
  await b.waitForGame(s);
  await frames.playFrameLocked(s, script);
  const steps = (n) => s.page.evaluate((n) => window.Module._sparkle_web_steps(n), n);
  const loadingShown = () => s.page.evaluate(() => !document.getElementById('loading').classList.contains('gone'));
  // Half a second after the tap the room is asked for: the game plays no frame past it.
  const before = await steps(after);
  assert.ok(before > 20 && before < 40, `played ${before} frames before the wait`);
  assert.equal(await steps(30), 0);
  await sleep(500);
  assert.equal(await loadingShown(), true);
  assert.ok(!s.lines().some((l) => /to Room$/.test(l)), 'the room was built before its files came');
  release();
  // The page hides the loading screen once it has told the game that the files are there.
  await s.page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'), { timeout: 30000 });
  assert.equal(await steps(after - before), after - before);
  // Game time stood still while it waited: every line comes at the frame it comes natively.
  assert.deepEqual(s.lines(), want.lines);
  assert.deepEqual(problems(s), []);
  await s.ctx.close();
});

test('two fingers spread on the page do not zoom it', async () => {
  // The page sets no zoom limit in its viewport (Lighthouse counts one against it): touch-action
  // and the game's own touch listeners, which cancel every touch, keep a child's pinch from zooming
  // the game away. A page where neither does zooms to several times its size here.
  const s = await b.openPage(browser, null, { width: 915, height: 412 });
  await s.cdp.send('Emulation.setDeviceMetricsOverride', { width: 915, height: 412, deviceScaleFactor: 2, mobile: true });
  await s.page.goto(origin + '/', { waitUntil: 'load' });
  await b.waitForGame(s);
  const at = (id, x, y) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 });
  await s.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(1, 400, 200), at(2, 500, 200)] });
  for (let i = 1; i <= 20; i++) {
    await s.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(1, 400 - i * 10, 200), at(2, 500 + i * 10, 200)] });
    await sleep(16);
  }
  await s.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(500);
  assert.equal(await s.page.evaluate(() => window.visualViewport.scale), 1);
  await s.ctx.close();
});

test('a page opened in portrait waits for landscape to start the game', async () => {
  const s = await b.openPage(browser, origin + '/?trace=scene', { width: 768, height: 1024 });
  await sleep(1500);
  assert.equal(await s.page.evaluate(() => document.body.classList.contains('portrait')), true);
  assert.equal(await s.page.evaluate(() => !!document.querySelector('script[src^="sparklehome.js"]')), false);
  await s.page.screenshot({ path: path.join(tmp, 'turn.png') });
  await s.page.setViewport({ width: 1024, height: 768, hasTouch: true });
  await b.waitForLine(s, /^scene: entered MainScreen$/);
  assert.equal(await s.page.evaluate(() => document.body.classList.contains('portrait')), false);
  await s.ctx.close();
});

test('in portrait the turn picture covers the game and touches do not reach it', async () => {
  const s = await b.openPage(browser, origin + '/?trace=scene');
  await b.waitForLine(s, /^scene: entered MainScreen$/);
  await sleep(3000);
  await s.page.setViewport({ width: 768, height: 1024, hasTouch: true });
  await sleep(300);
  const turn = await s.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  assert.equal(turn, 'flex');
  // Wherever the play button may stand now, nothing is let through: no touch, no Escape, no back
  // button (either would start a new title screen).
  const before = s.lines();
  for (const [x, y] of [[384, 512], [390, 600], [520, 477], [100, 100]]) await b.tap(s, x, y);
  await s.page.keyboard.press('Escape');
  await s.page.evaluate(() => history.back());
  await sleep(2500);
  assert.deepEqual(s.lines(), before);
  await s.page.setViewport({ width: 1024, height: 768, hasTouch: true });
  await sleep(500);
  await b.tap(s, 520, 477);
  await b.waitForLine(s, /^scene: fade 1 s from MainScreen to LevelScreen$/, 5000);
  // The back button still belongs to the game: the entry the portrait back used was put back.
  await sleep(3500);
  await s.page.evaluate(() => history.back());
  await b.waitForLine(s, /^scene: fade 0\.5 s from LevelScreen to MainScreen$/, 5000);
  await s.ctx.close();
});

test('the title\'s share button hands the picture to the page, which downloads it here', async () => {
  // Headless Chromium on Linux has no share sheet for files, so the page falls back to a download.
  const dir = fs.mkdtempSync(path.join(tmp, 'downloads-'));
  const s = await b.openPage(browser, origin + '/?trace=host');
  const top = await browser.target().createCDPSession();
  await top.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, browserContextId: s.ctx.id });
  await b.waitForGame(s);
  await sleep(3000);
  await b.tap(s, 520, 680);
  await b.waitForLine(s, /^host: openShare/, 5000);
  const file = path.join(dir, 'sparkle-home.png');
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await sleep(50);
  const png = fs.readFileSync(file);
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  // The share picture has the design size whatever the canvas's.
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1024, 768]);
  await s.ctx.close();
});

test('the room\'s photograph is kept and listed on gallery.html', async () => {
  const s = await b.openPage(browser, origin + '/?autoplay=1&seed=1&fast=1');
  assert.equal(await b.waitForLine(s, EXIT, 60000), 'sparklehome: exit 0');
  await sleep(500);
  await s.page.goto(origin + '/gallery.html');
  await passGate(s.page);
  const shown = await s.page.evaluate(() => Array.from(document.querySelectorAll('figure a'), (a) => a.download));
  assert.equal(shown.length, 1, `listed: ${shown}`);
  assert.match(shown[0], /^sparkle-home-.+\.png$/);
  const size = await s.page.evaluate(async () => {
    const img = document.querySelector('figure img');
    await img.decode();
    return [img.naturalWidth, img.naturalHeight];
  });
  assert.ok(size[0] > 0 && size[1] > 0);
  await s.ctx.close();
});

// The photographs in the game's storage, as { key, base64 } (IDBFS records under /data/Pictures).
function storedPhotos(page) {
  return page.evaluate(() => new Promise((ok, no) => {
    const r = indexedDB.open('/data');
    r.onerror = () => no(r.error);
    r.onsuccess = () => {
      const db = r.result, found = [];
      const cur = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cur.onsuccess = () => {
        const c = cur.result;
        if (!c) {
          db.close();
          return ok(found);
        }
        if (/^\/data\/Pictures\/.+\.png$/.test(c.key) && c.value.contents) {
          found.push({ key: c.key, base64: btoa(Array.from(c.value.contents, (x) => String.fromCharCode(x)).join('')) });
        }
        c.continue();
      };
      cur.onerror = () => no(cur.error);
    };
  }));
}

test('each photograph on gallery.html goes to the share sheet where there is one, else downloads', async () => {
  const s = await b.openPage(browser, origin + '/?autoplay=1&seed=1&fast=1');
  assert.equal(await b.waitForLine(s, EXIT, 60000), 'sparklehome: exit 0');
  await sleep(500);
  const [photo] = await storedPhotos(s.page);
  assert.ok(photo, 'no photograph stored');
  const top = await browser.target().createCDPSession();
  // A phone's share sheet takes files (here a stand-in keeps what it was given); headless
  // Chromium on Linux has none, so the link downloads.
  const ways = [
    { sheet: true, want: 'shared' },
    { sheet: false, want: 'downloaded' },
  ];
  for (const way of ways) {
    const dir = fs.mkdtempSync(path.join(tmp, 'keep-'));
    await top.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, browserContextId: s.ctx.id });
    const page = await s.ctx.newPage();
    if (way.sheet) {
      await page.evaluateOnNewDocument(() => {
        navigator.canShare = (d) => !!(d && d.files && d.files.length);
        navigator.share = async (d) => {
          const f = d.files[0];
          const bytes = new Uint8Array(await f.arrayBuffer());
          window.__shared = { name: f.name, type: f.type, base64: btoa(Array.from(bytes, (x) => String.fromCharCode(x)).join('')) };
        };
      });
    }
    await page.goto(origin + '/gallery.html');
    await passGate(page);
    await page.click('figure a.save');
    let got;
    if (way.want === 'shared') {
      got = await (await page.waitForFunction(() => window.__shared, { polling: 50 })).jsonValue();
      assert.equal(got.type, 'image/png');
    } else {
      for (let i = 0; i < 100 && fs.readdirSync(dir).filter((f) => !f.endsWith('.crdownload')).length === 0; i++) await sleep(50);
      const [name] = fs.readdirSync(dir);
      got = { name, base64: fs.readFileSync(path.join(dir, name)).toString('base64') };
    }
    assert.match(got.name, /^sparkle-home-.+\.png$/, way.want);
    assert.equal(got.base64, photo.base64, `${way.want}: not the stored photograph`);
    await page.close();
  }
  await s.ctx.close();
});

// The game's page and whether the gallery has replaced it.
const onGallery = (session) => new URL(session.page.url()).pathname === '/gallery.html';
// The gallery met at its gate: a number to type, and no photograph in the page.
async function expectGate(session) {
  await gateNumber(session.page);
  assert.deepEqual(await session.page.evaluate(() => [document.getElementById('photos').hidden,
    document.querySelectorAll('figure, img').length]), [true, 0]);
}

test('the app shortcut and the loading screen lead a grown-up to the gallery\'s gate', async () => {
  const s = await b.openPage(browser, null, { context: browser.defaultBrowserContext() });
  // The game's script is held back, so the loading screen stays.
  await s.page.setRequestInterception(true);
  s.page.on('request', (r) => (/\/sparklehome\.js(\?|$)/.test(r.url()) ? null : r.continue()));
  await s.page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
  const m = await s.cdp.send('Page.getAppManifest');
  const shortcuts = JSON.parse(m.data).shortcuts || [];
  assert.deepEqual(shortcuts.map((x) => new URL(x.url, m.url).pathname), ['/gallery.html']);
  const link = await s.page.$('#loading a');
  assert.ok(link && await link.isVisible(), 'no link on the loading screen');
  await Promise.all([s.page.waitForNavigation(), link.click()]);
  assert.ok(onGallery(s), s.page.url());
  await expectGate(s);
  // The shortcut's own address meets the same gate.
  await s.page.goto(new URL(shortcuts[0].url, m.url).href);
  await expectGate(s);
  await s.page.close();
});

test('only a press held three seconds in the top right corner opens the gallery, at its gate', async () => {
  const s = await b.openPage(browser, origin + '/?trace=scene');
  await b.waitForLine(s, /^scene: entered MainScreen$/);
  // Each of these leaves the game where it is, a second past the hold's three seconds.
  const misses = [
    { what: 'a tap in the corner', at: [1015, 8], hold: 0 },
    { what: 'a press held elsewhere', at: [900, 300], hold: 3500 },
    { what: 'a press that slides out of the corner', at: [1015, 8], to: [900, 300], hold: 3500 },
    { what: 'a press lifted too soon', at: [1015, 8], hold: 2000 },
  ];
  for (const m of misses) {
    await b.touch(s, 'down', ...m.at);
    if (m.to) await b.touch(s, 'move', ...m.to);
    await sleep(m.hold);
    await b.touch(s, 'up', ...(m.to || m.at));
    await sleep(4000 - m.hold);
    assert.ok(!onGallery(s), m.what);
  }
  const opened = s.page.waitForNavigation({ timeout: 10000 });
  await b.touch(s, 'down', 1015, 8);
  await opened;
  assert.ok(onGallery(s), s.page.url());
  await expectGate(s);
  await s.ctx.close();
});

test('the site\'s service worker carries the build\'s fingerprint', () => {
  // web/site.js stamps it as it assembles the site. Without it every build would share one cache
  // name, and an installed copy would never be replaced.
  const sw = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
  assert.match(sw, /^const VERSION = '[0-9a-f]{16}';$/m);
});

test('a new build replaces the offline copy at the next start', async () => {
  const copy = fs.mkdtempSync(path.join(tmp, 'site-'));
  fs.cpSync(SITE, copy, { recursive: true });
  const own = await serve(copy, { port: 0 });
  const at = `http://127.0.0.1:${own.address().port}`;
  try {
    const s = await b.openPage(browser, at + '/');
    await b.waitForGame(s);
    await s.page.evaluate(() => navigator.serviceWorker.ready);
    const cacheNames = () => s.page.evaluate(async () => (await caches.keys()).sort());
    const first = await cacheNames();
    assert.equal(first.length, 1);
    // The next build: another page.js, and so another version of it and another fingerprint in sw.js.
    fs.appendFileSync(path.join(copy, 'page.js'), '\n// the next build\n');
    const next = 'sparklehome-' + restamp(copy);
    // The old build still plays while the new one installs beside it.
    await s.page.reload({ waitUntil: 'load' });
    await b.waitForGame(s);
    await s.page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update();
      while (!reg.waiting) await new Promise((r) => setTimeout(r, 50));
    });
    assert.deepEqual(await cacheNames(), [...first, next].sort());
    // Once the old build's page is closed, the next start takes the new build and only its cache is left.
    await s.page.close();
    const later = await b.openPage(browser, at + '/', { context: s.ctx });
    await b.waitForGame(later);
    assert.deepEqual(await later.page.evaluate(async () => (await caches.keys()).sort()), [next]);
    const pageJs = await later.page.evaluate(async () => {
      const src = document.querySelector('script[src^="page.js"]').getAttribute('src');
      return (await fetch(src)).text();
    });
    assert.match(pageJs, /the next build/);
    assert.deepEqual(problems(s).concat(problems(later)), []);
    await s.ctx.close();
  } finally {
    await shutDown(own);
  }
});

test('the manifest makes the page an installable landscape, full-screen app', async () => {
  // The browser's own profile: an incognito context never offers an install.
  const s = await b.openPage(browser, origin + '/', { context: browser.defaultBrowserContext() });
  await b.waitForGame(s);
  await s.page.evaluate(() => navigator.serviceWorker.ready);
  const m = await s.cdp.send('Page.getAppManifest');
  assert.deepEqual(m.errors, []);
  const manifest = JSON.parse(m.data);
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  // Each icon is a picture of the size it claims.
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(SITE, icon.src.split('?')[0]));
    const [w, h] = icon.sizes.split('x').map(Number);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [w, h], icon.src);
  }
  const { installabilityErrors } = await s.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await s.page.close();
});
