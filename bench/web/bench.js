// The web version's figures, in headless Chromium on this machine (WebGL on SwiftShader, so the
// GPU's share is paid by the CPU): bytes a visitor downloads (as sent plain, gzip -9 and brotli
// 11), time from navigation to the title's first frame from a local server, the game's frame
// time in each room while the built-in player tidies it, and the tab's peak memory.
//   node bench/web/bench.js [SITE]        (bench/web/run builds the site first)
// BENCH_ROOMS_ONLY=1 measures the rooms alone.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const b = require('../../tests/web/browser');
const { serve } = require('../../tests/web/server');

const SITE = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web/site'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => {
  const s = [...v].sort((x, y) => x - y);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

function bytes() {
  console.log('== bytes to download (what a first visit fetches)');
  console.log('file                        plain       gzip -9    brotli 11');
  const total = [0, 0, 0];
  for (const f of fs.readdirSync(SITE).sort()) {
    if (f === 'gallery.html' || f === 'gallery.js') continue;  // not part of a visit to the game
    if (/\.(br|gz)$/.test(f)) continue;  // the build's compressed twins of the files listed
    const raw = fs.readFileSync(path.join(SITE, f));
    const sizes = [raw.length, zlib.gzipSync(raw, { level: 9 }).length,
      zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length];
    sizes.forEach((n, i) => total[i] += n);
    console.log(f.padEnd(24) + sizes.map((n) => mb(n).padStart(11)).join(''));
  }
  console.log('all'.padEnd(24) + total.map((n) => mb(n).padStart(11)).join(''));
}

// Marks the first animation frame after the title scene is entered (the game logs it with
// ?trace=scene) and times every animation-frame callback, which is where the game steps and draws.
function instrument(page) {
  return page.evaluateOnNewDocument(() => {
    window.__frames = [];
    const log = console.log.bind(console);
    console.log = (...a) => {
      if (a[0] === 'scene: entered MainScreen' && !window.__title) {
        requestAnimationFrame(() => requestAnimationFrame(() => window.__title = performance.now()));
      }
      log(...a);
    };
    const raf = window.requestAnimationFrame.bind(window);
    window.__raf = raf;
    window.requestAnimationFrame = (cb) => raf((t) => {
      const t0 = performance.now();
      cb(t);
      window.__frames.push(performance.now() - t0);
    });
  });
}

// Peak resident memory (VmHWM) of the renderer and the GPU process, from /proc.
function peaks(browser) {
  const out = { renderer: 0, gpu: 0 };
  const root = browser.process().pid;
  const kids = (pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean);
    } catch {
      return [];
    }
  };
  const walk = (pid) => {
    let cmd = '', hwm = 0;
    try {
      cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      hwm = Number(/VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;
    } catch {}
    if (cmd.includes('--type=renderer')) out.renderer = Math.max(out.renderer, hwm);
    if (cmd.includes('--type=gpu-process')) out.gpu = Math.max(out.gpu, hwm);
    kids(pid).forEach(walk);
  };
  walk(root);
  return out;
}

async function startTimes(browser, origin, runs = 5) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const s = await b.openPage(browser, null, { before: instrument });
    await s.page.goto(origin + '/?trace=scene');
    await s.page.waitForFunction(() => window.__title, { timeout: 60000, polling: 10 });
    times.push(await s.page.evaluate(() => window.__title));
    await s.ctx.close();
  }
  console.log(`== navigation to the title's first frame: median ${median(times).toFixed(0)} ms of ${runs} cold loads ` +
    `(${times.map((t) => t.toFixed(0)).join(', ')})`);
}

async function rooms(origin) {
  console.log('== frame time while the built-in player tidies each room (8 s after it arrives; a fresh browser each)');
  console.log('room        frames   median step+draw   p95     median interval   peak renderer   peak gpu');
  const names = ['Room', 'Bathroom', 'Kitchen', 'FoodTable', 'Hall'];
  for (let n = 1; n <= 5; n++) {
    const browser = await b.launch();
    const s = await b.openPage(browser, null, { before: instrument });
    await s.page.goto(`${origin}/?autoplay=${n}&seed=1&trace=scene`);
    await b.waitForLine(s, new RegExp(`^scene: transition over$`), 60000);
    await b.waitForLine(s, new RegExp(`^scene: entered ${names[n - 1]}$`), 60000);
    await sleep(1500);
    await s.page.evaluate(() => { window.__frames = []; window.__stamps = []; });
    await s.page.evaluate(() => {
      // Through the browser's own requestAnimationFrame, so these stamps are not timed as frames.
      const stamp = () => { window.__stamps.push(performance.now()); window.__raf(stamp); };
      window.__raf(stamp);
    });
    await sleep(8000);
    const { frames, stamps } = await s.page.evaluate(() => ({ frames: window.__frames, stamps: window.__stamps }));
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]);
    const sorted = [...frames].sort((x, y) => x - y);
    const p95 = sorted[Math.floor(sorted.length * 0.95)] || NaN;
    const m = peaks(browser);
    console.log(`${names[n - 1].padEnd(12)}${String(frames.length).padStart(6)}   ${median(frames).toFixed(2).padStart(8)} ms    ` +
      `${p95.toFixed(2).padStart(6)} ms  ${median(gaps).toFixed(2).padStart(8)} ms     ${mb(m.renderer).padStart(10)}   ${mb(m.gpu).padStart(9)}`);
    await browser.close();
  }
}

(async () => {
  for (const f of ['sparklehome.js', 'sparklehome.wasm', 'title-1x.pack']) {
    if (!fs.existsSync(path.join(SITE, f))) throw new Error(`no ${f} in ${SITE}: build the site first`);
  }
  if (!process.env.BENCH_ROOMS_ONLY) bytes();
  const server = await serve(SITE, { port: 0 });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await b.launch();
  if (!process.env.BENCH_ROOMS_ONLY) await startTimes(browser, origin);
  await browser.close();
  await rooms(origin);
  server.closeAllConnections();
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
