// Drives the installed Chromium for the browser tests and the web bench: finds and launches it
// headless with WebGL on SwiftShader (there is no GPU here), opens the site in a fresh profile,
// collects the console, and touches the canvas through the DevTools protocol.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve, shutDown } = require('./server');

// CHROMIUM names the browser; otherwise the first of the usual names on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error('no Chromium: install it (scripts/web-test-deps.sh) or set CHROMIUM');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-chromium-'));
  const args = [
    // The game draws through WebGL: ANGLE on SwiftShader gives it one without a GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-quic', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-extensions', '--mute-audio',
    // A hidden tab must still run its timers in the tests that hide it.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args,
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page in a context of its own (its own storage, service workers and cache), with its console
// kept as { type, text } and every uncaught error and failed request as an error line.
// dpr: the device pixels per CSS pixel the page is shown at (a phone's 3, a tablet's 2).
async function openPage(browser, url, { width = 1024, height = 768, dpr = 1, context = null, before = null } = {}) {
  const ctx = context || await browser.createBrowserContext();
  const page = await ctx.newPage();
  const log = [];
  page.on('console', (m) => log.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => log.push({ type: 'error', text: 'pageerror: ' + e.message }));
  page.on('requestfailed', (r) => log.push({ type: 'requestfailed', text: r.url() + ' ' + (r.failure() || {}).errorText }));
  page.on('response', (r) => {
    if (r.status() >= 400) log.push({ type: 'error', text: `HTTP ${r.status()} ${r.url()}` });
  });
  await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: true });
  if (before) await before(page);
  const cdp = await page.createCDPSession();
  if (url) await page.goto(url, { waitUntil: 'load' });
  return { page, ctx, log, cdp, lines: () => log.filter((l) => l.type === 'log').map((l) => l.text) };
}

// Waits until a console line matches re (a line already there counts); resolves to the line.
async function waitForLine(session, re, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const hit = session.log.find((l) => re.test(l.text));
    if (hit) return hit.text;
    if (Date.now() - start > timeout) {
      const tail = session.log.slice(-15).map((l) => `  [${l.type}] ${l.text}`).join('\n');
      throw new Error(`no console line like ${re} within ${timeout} ms; last lines:\n${tail}`);
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}

// Waits until the loading screen has gone, that is, the game has drawn its first frame.
async function waitForGame(session, timeout = 60000) {
  await session.page.waitForFunction(() => {
    const l = document.getElementById('loading');
    return l && l.classList.contains('gone');
  }, { timeout, polling: 50 });
}

// Finger `finger` at canvas pixel (x, y), as a touch screen sends it: every finger still down is
// in each touch event (the DevTools protocol makes one DOM event of the point that changed), and a
// lift names only the finger that lifts.
async function touch(session, type, x, y, finger = 0) {
  const down = session.fingers || (session.fingers = new Map());
  const point = (id, p) => ({ x: p.x, y: p.y, id: id + 1, radiusX: 1, radiusY: 1, force: 1 });
  const all = () => Array.from(down, ([id, p]) => point(id, p));
  let cdp;
  if (type === 'down' || type === 'move') {
    down.set(finger, { x, y });
    cdp = { type: type === 'down' ? 'touchStart' : 'touchMove', touchPoints: all() };
  } else {
    down.delete(finger);
    if (type === 'cancel' && down.size > 0) throw new Error('a touch cancel takes every finger: no other may be down');
    const touchPoints = down.size > 0 ? [point(finger, { x, y })] : [];
    cdp = { type: type === 'up' ? 'touchEnd' : 'touchCancel', touchPoints };
  }
  await session.cdp.send('Input.dispatchTouchEvent', cdp);
}

async function tap(session, x, y) {
  await touch(session, 'down', x, y);
  await touch(session, 'up', x, y);
}

// Compares two PNG pictures (Buffers) of the same size in a blank page. A pixel of a differs when
// no pixel of b within `reach` pixels has all its channels within `threshold` of it: renderers
// that filter edges differently or place a picture half a pixel apart agree, another picture
// does not. Gives that share of pixels and the mean difference per channel.
async function comparePictures(browser, a, b, { threshold = 40, reach = 1 } = {}) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  try {
    return await page.evaluate(async (a64, b64, threshold, reach) => {
      const load = async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.naturalWidth;
        c.height = img.naturalHeight;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      };
      const [x, y] = [await load(a64), await load(b64)];
      if (x.width !== y.width || x.height !== y.height) {
        return { sameSize: false, sizes: [x.width, x.height, y.width, y.height] };
      }
      const w = x.width, h = x.height, X = x.data, Y = y.data;
      const worst = (i, j) => Math.max(Math.abs(X[i] - Y[j]), Math.abs(X[i + 1] - Y[j + 1]), Math.abs(X[i + 2] - Y[j + 2]));
      let differing = 0, sum = 0;
      for (let py = 0; py < h; py++) {
        for (let px = 0; px < w; px++) {
          const i = (py * w + px) * 4;
          for (let k = 0; k < 3; k++) sum += Math.abs(X[i + k] - Y[i + k]);
          let best = worst(i, i);
          for (let dy = -reach; dy <= reach && best > threshold; dy++) {
            for (let dx = -reach; dx <= reach && best > threshold; dx++) {
              const qx = px + dx, qy = py + dy;
              if (qx >= 0 && qy >= 0 && qx < w && qy < h) best = Math.min(best, worst(i, (qy * w + qx) * 4));
            }
          }
          if (best > threshold) differing++;
        }
      }
      const n = x.width * x.height;
      return { sameSize: true, differing: differing / n, meanDiff: sum / (3 * n) };
    }, a.toString('base64'), b.toString('base64'), threshold, reach);
  } finally {
    await ctx.close();
  }
}

// Waits until every asset package is in the game's folder. A page stepped by hand (?step=manual)
// needs it before it plays: a scene whose files are still coming plays no frame (web/README.md).
// The built site served on a free port and a browser launched, for one file's tests: fails at once
// when the site lacks `needs` (not built). `extra` as serve's. Resolves to { browser, server, origin }.
async function startSite(site, needs, extra = undefined) {
  if (!fs.existsSync(path.join(site, needs))) throw new Error(`no site in ${site}: build it with scripts/build-web.sh`);
  const server = await serve(site, { port: 0, ...(extra ? { extra } : {}) });
  return { server, origin: `http://127.0.0.1:${server.address().port}`, browser: await launch() };
}

async function stopSite({ browser, server }) {
  if (browser) await browser.close();
  if (server) await shutDown(server);
}

async function waitForFiles(session, timeout = 60000) {
  await session.page.waitForFunction(() => window.sparkleFiles, { timeout, polling: 50 });
  await session.page.evaluate(() => window.sparkleFiles.allHere);
}

module.exports = {
  findChromium, launch, openPage, startSite, stopSite, waitForLine, waitForGame, waitForFiles, touch, tap, comparePictures,
};
