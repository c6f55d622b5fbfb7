// What the page must do in every browser engine a child's tablet may run: Chromium, Firefox ESR
// and WebKit (Safari's engine, here WebKitGTK), the last two drawing with real WebGL in windows on
// a virtual X display. Each engine plays the same table of tests on the built site, held against
// the native headless player where both should agree.
//   node --test tests/web/          (SPARKLE_ENGINES=firefox,webkit picks some)
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { comparePictures, launch } = require('./browser');
const { ENGINES, launchEngine } = require('./engines');
const { numberFromWords } = require('./gate');
const { PLAYER, runNative } = require('./native');
const { serve, shutDown } = require('./server');
const { startPulse } = require('./pulse');
const { startXvfb } = require('./xvfb');

const SITE = path.resolve(process.env.SPARKLE_WEB_SITE || path.join(__dirname, '../../build-web/site'));
const SCRIPTS = path.join(__dirname, 'scripts');
const EXIT = /^sparklehome: exit (\d+)$/;
const KEPT = /^sparklehome: storage kept for good: /;
const WIDTH = 1024, HEIGHT = 768;
const engines = process.env.SPARKLE_ENGINES ? process.env.SPARKLE_ENGINES.split(',') : ENGINES;

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-engines-test-'));
const native = (args) => runNative(tmp, args);
let server, origin, port = 0, xvfb, pulse, comparer;

async function startServer() {
  const extra = {};
  for (const f of fs.readdirSync(SCRIPTS)) extra['/test-scripts/' + f] = path.join(SCRIPTS, f);
  server = await serve(SITE, { port, extra });
  port = server.address().port;
  origin = `http://127.0.0.1:${port}`;
}

const stopServer = () => shutDown(server);

before(async () => {
  for (const f of ['index.html', 'sparklehome.js', 'sparklehome.wasm', 'sw.js']) {
    assert.ok(fs.existsSync(path.join(SITE, f)), `the site lacks ${f}: build it with scripts/build-web.sh`);
  }
  assert.ok(fs.existsSync(PLAYER), `no native player at ${PLAYER}`);
  await startServer();
  xvfb = await startXvfb();
  pulse = await startPulse();
});

after(async () => {
  if (comparer) await comparer.close();
  if (xvfb) await xvfb.stop();
  if (pulse) await pulse.stop();
  if (server) await stopServer();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// Pictures are held against each other in one Chromium, whichever engine took them.
async function expectSamePicture(web, nativePng, name) {
  fs.writeFileSync(path.join(process.env.SPARKLE_WEB_SHOTS || tmp, name), web);
  if (!comparer) comparer = await launch();
  const d = await comparePictures(comparer, web, fs.readFileSync(nativePng));
  assert.ok(d.sameSize, `sizes differ: ${d.sizes}`);
  assert.ok(d.differing < 0.01, `${name}: ${(d.differing * 100).toFixed(2)} % of pixels differ (mean ${d.meanDiff.toFixed(2)})`);
}

// Counts the input events the page has run, so each frame-locked step starts once the page has
// seen the press before it (a driver's answer can come before or after the page ran the event).
function countInput() {
  if (window.__whenSeen) return true;
  let seen = 0, waiting = [];
  for (const t of ['touchstart', 'touchend', 'mousedown', 'mouseup']) {
    window.addEventListener(t, () => {
      seen++;
      setTimeout(() => {
        const now = waiting;
        waiting = [];
        now.forEach((check) => check());
      }, 0);
    }, { capture: true });
  }
  window.__whenSeen = (n) => new Promise((resolve) => {
    const check = () => (seen >= n ? resolve() : waiting.push(check));
    check();
  });
  return true;
}

// Plays a script of presses and waits on a page opened with ?step=manual: the game plays only the
// frames the waits name, and each press is a real one from the driver, landing between the same
// two frames as in the native player.
async function playFrameLocked(s, file) {
  await s.evaluate(countInput);
  let owed = 0, inputs = 0;
  const settle = async () => {
    const played = await s.evaluate(async (frames, inputs) => {
      await window.__whenSeen(inputs);
      return frames > 0 ? window.Module._sparkle_web_steps(frames) : 0;
    }, owed, inputs);
    assert.equal(played, owed, 'the page played fewer frames than asked');
    owed = 0;
  };
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const [cmd, ...rest] = raw.replace(/#.*/, '').trim().split(/\s+/);
    if (!cmd || cmd === 'shot') continue;
    const n = rest.map(Number);
    if (cmd === 'wait') owed += Math.round(n[0] * 60);
    else if (cmd === 'down' || cmd === 'up') {
      await settle();
      await s.press(cmd, n[0], n[1]);
      inputs++;
    } else throw new Error(`${file}: cannot play "${raw}"`);
  }
  await settle();
}

const audioState = () => {
  const ctx = window.Module && window.Module.SDL2 && window.Module.SDL2.audioContext;
  return ctx ? { state: ctx.state, time: ctx.currentTime } : null;
};

for (const name of engines) {
  describe(name, () => {
    let engine;
    before(async () => {
      engine = await launchEngine(name, { display: xvfb.display, sound: pulse.server });
    });
    after(async () => {
      if (engine) await engine.close();
    });
    const open = async (url) => {
      const s = await engine.open({ width: WIDTH, height: HEIGHT });
      if (url) await s.goto(url);
      return s;
    };

    test('the title draws as the native player draws it, with no console error', async () => {
      // The run ends on the title and the page keeps its last frame: the same moment in both.
      const shots = path.join(tmp, `${name}-title`);
      const script = path.join(SCRIPTS, 'title.txt');
      assert.equal(native(['--script', script, '--seed', '1', '--screenshots', shots]).status, 0);
      const s = await open(`${origin}/?script=test-scripts/title.txt&seed=1`);
      assert.equal(await s.waitForLine(EXIT), 'sparklehome: exit 0');
      // The kept frame is a picture decoded after the run: shown once decoded and painted.
      await s.waitFor(async () => {
        const img = document.getElementById('last-frame');
        if (!img) return false;
        await img.decode();
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        return true;
      });
      await expectSamePicture(await s.screenshot(), path.join(shots, 'title.png'), `${name}-title.png`);
      await s.drain();
      assert.deepEqual(s.problems(), []);
      await s.close();
    });

    test('a tap on the title and one on the bedroom start the room, as in the native player', async () => {
      const script = path.join(SCRIPTS, 'ending.txt');
      const want = native(['--script', script, '--seed', '1', '--trace', 'scene']);
      assert.equal(want.status, 0);
      assert.ok(want.lines.includes('scene: entered Room'), want.lines.join('\n'));
      const s = await open(`${origin}/?seed=1&trace=scene&step=manual`);
      await s.waitForGame();
      // Every room's package first: a room whose files are still coming holds the game's clock.
      await s.waitFor(async () => {
        if (!window.sparkleFiles) return false;
        await window.sparkleFiles.allHere;
        return true;
      }, [], 60000);
      await playFrameLocked(s, script);
      await s.drain();
      assert.deepEqual(s.lines(), want.lines.filter((l) => !/^sparklehome: (shot|exit)/.test(l)));
      assert.deepEqual(s.problems(), []);
      await s.close();
    });

    test('the five rooms\' autoplay logs what the native player logs', async () => {
      const want = native(['--autoplay', 'all', '--seed', '1']).lines.filter((l) => l.startsWith('autoplay:'));
      assert.equal(want.length, 5);
      const s = await open(`${origin}/?autoplay=all&seed=1&fast=1`);
      assert.equal(await s.waitForLine(EXIT, 240000), 'sparklehome: exit 0');
      assert.deepEqual(s.lines().filter((l) => l.startsWith('autoplay:')), want);
      assert.deepEqual(s.problems(), []);
      await s.close();
    });

    test('sound is held until the first gesture and runs after it', async () => {
      const s = await open(`${origin}/?trace=audio`);
      await s.waitForLine(/^audio: music SparklehomeBackground\.mp3 loop$/);
      const first = await s.waitFor(audioState);
      assert.notEqual(first.state, 'running', 'sound ran before any gesture');
      // A corner of the title screen where no button stands.
      await s.press('down', 1000, 380);
      await s.press('up', 1000, 380);
      const running = await s.waitFor(() => {
        const ctx = window.Module.SDL2.audioContext;
        return ctx.state === 'running' && ctx.currentTime;
      });
      await s.waitFor((t) => window.Module.SDL2.audioContext.currentTime > t + 0.2, [running]);
      await s.drain();
      assert.deepEqual(s.problems(), []);
      await s.close();
    });

    test('a hidden page suspends its sound and resumes it on return', async () => {
      const s = await open(`${origin}/?trace=audio`);
      await s.waitForLine(/^audio: music SparklehomeBackground\.mp3 loop$/);
      await s.press('down', 1000, 380);
      await s.press('up', 1000, 380);
      await s.waitFor(() => window.Module.SDL2.audioContext.state === 'running');
      const show = await s.hide();
      await s.waitForLine(/^audio: effects volume 0\.00$/, 10000);
      await s.waitFor(() => document.hidden && window.Module.SDL2.audioContext.state === 'suspended');
      await show();
      await s.waitForLine(/^audio: effects volume 1\.00$/, 10000);
      await s.waitFor(() => !document.hidden && window.Module.SDL2.audioContext.state === 'running');
      // The game's own lines are those of a trip to the background and back.
      const want = native(['--script', path.join(SCRIPTS, 'away.txt'), '--trace', 'audio']);
      assert.deepEqual(s.lines(), want.lines);
      assert.deepEqual(s.problems(), []);
      await s.close();
    });

    test('only the gallery, past its gate, asks to keep the storage for good, and says the answer once', async (t) => {
      const s = await open(`${origin}/`);
      await s.waitForGame();
      await new Promise((r) => setTimeout(r, 3000));
      await s.drain();
      assert.deepEqual(s.log.filter((l) => KEPT.test(l.text)).map((l) => l.text), [], 'the game\'s page asked');
      await s.goto(`${origin}/gallery.html`);
      const words = await s.waitFor(() => {
        const w = document.getElementById('words');
        return w && /^[a-z -]+$/.test(w.textContent) && w.textContent;
      });
      // The gallery's console, kept by the page's driver-side here: classic WebDriver hands none over.
      await s.evaluate(() => {
        window.__said = [];
        for (const type of ['info', 'warn', 'error']) {
          const original = console[type].bind(console);
          console[type] = (...a) => {
            window.__said.push({ type, text: a.map(String).join(' ') });
            original(...a);
          };
        }
        return true;
      });
      await new Promise((r) => setTimeout(r, 500));
      assert.deepEqual(await s.evaluate(() => window.__said), [], 'said before the gate');
      const n = numberFromWords(words);
      await s.evaluate((n) => {
        document.getElementById('answer').value = String(n);
        document.getElementById('gate').requestSubmit();
        return true;
      }, n);
      const said = await s.waitFor(() => window.__said.length && !document.getElementById('photos').hidden && window.__said);
      await new Promise((r) => setTimeout(r, 500));
      const all = await s.evaluate(() => window.__said);
      assert.equal(all.length, 1, JSON.stringify(all));
      assert.match(said[0].text, /^sparklehome: storage kept for good: (yes|no|this browser cannot be asked)/);
      t.diagnostic(`${name}: ${said[0].text}`);
      await s.drain();
      assert.deepEqual(s.problems(), []);
      await s.close();
    });

    test('after one visit the service worker serves the game with the network gone', async () => {
      const s = await open(`${origin}/`);
      await s.waitForGame();
      await s.waitFor(async () => {
        await navigator.serviceWorker.ready;
        return !!navigator.serviceWorker.controller;
      }, [], 60000);
      await stopServer();
      try {
        await s.drain();
        s.log.length = 0;
        await s.reload();
        await s.waitForGame();
        await s.waitForLine(/^sparkle_app_init$/);
        assert.equal(await s.evaluate(() => !!navigator.serviceWorker.controller), true);
        await s.drain();
        assert.deepEqual(s.problems(), []);
      } finally {
        await startServer();
      }
      await s.close();
    });
  });
}
