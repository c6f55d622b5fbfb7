// The web version on a slow phone network, in headless Chromium: the DevTools protocol throttles
// the network to slow 4G (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up) and the processor
// 4x, and the site is served as a real host serves it (brotli twins, cache lifetimes:
// tests/web/server.js). A cold first visit each run, in a fresh browser context:
//   - the loading screen's first paint (first contentful paint) and its picture (largest paint),
//   - the title's first frame (the first animation frame after the title scene is entered) and
//     the moment the loading screen over it goes,
//   - bytes that crossed the network before the title and in all,
//   - when the title's sounds (title-sounds-1x.pack, written right after its pictures) and the
//     music (music-1x.pack) have come, after the title's first frame: the title takes its first
//     touch 2 s after it,
//   - a room's first frame after its picture is tapped, once the title has been up WAIT seconds
//     (the game's input by touch: play, then the bedroom's picture), and its fade's end.
//   node bench/web/network.js [SITE] [--runs N] [--wait S] [--dpr R]
// (--dpr: the screen's device pixels per CSS pixel; from 1.5 the sharp pictures come too)
'use strict';
const path = require('path');
const b = require('../../tests/web/browser');
const { serve } = require('../../tests/web/server');

const args = process.argv.slice(2);
const flag = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args.splice(i, 2)[1]) : fallback;
};
const RUNS = flag('--runs', 3);
const WAIT = flag('--wait', 20);
const DPR = flag('--dpr', 1);
const SITE = path.resolve(args[0] || path.join(__dirname, '../../build-web/site'));
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;
const ms = (v) => (Number.isFinite(v) ? `${v.toFixed(0)} ms` : 'none');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => {
  const s = [...v].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The first animation frame after each scene is entered, stamped on the page's clock.
function instrument(page) {
  return page.evaluateOnNewDocument(() => {
    window.__entered = {};
    const log = console.log.bind(console);
    console.log = (...a) => {
      const m = /^scene: (entered|transition over)(?: (\w+))?$/.exec(String(a[0]));
      if (m) {
        const key = m[2] || 'transition over';
        requestAnimationFrame(() => (window.__entered[key] ||= []).push(performance.now()));
      }
      log(...a);
    };
    window.__paints = {};
    new PerformanceObserver((l) => l.getEntries().forEach((e) => (window.__paints[e.name] = e.startTime)))
      .observe({ type: 'paint', buffered: true });
    new PerformanceObserver((l) => l.getEntries().forEach((e) => (window.__paints.lcp = e.startTime)))
      .observe({ type: 'largest-contentful-paint', buffered: true });
  });
}

async function visit(browser, origin) {
  const s = await b.openPage(browser, null, { dpr: DPR, before: instrument });
  await s.cdp.send('Network.enable');
  await s.cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await s.cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  const wire = [];  // [page time ms, bytes] for each finished request
  const started = new Map();
  let first = Infinity;
  s.cdp.on('Network.requestWillBeSent', (e) => {
    started.set(e.requestId, e.request.url);
    first = Math.min(first, e.timestamp);
  });
  s.cdp.on('Network.loadingFinished', (e) => wire.push({ at: e.timestamp, bytes: e.encodedDataLength, url: started.get(e.requestId) }));
  await s.page.goto(origin + '/?trace=scene', { waitUntil: 'domcontentloaded' });
  const navStart = await s.page.evaluate(() => performance.timeOrigin);
  await s.page.waitForFunction(() => window.__entered.MainScreen, { timeout: 120000, polling: 20 });
  const title = await s.page.evaluate(() => window.__entered.MainScreen[0]);
  // The loading screen goes once the title is drawn under it (web/page/page.js marks that moment).
  await s.page.waitForFunction(() => performance.getEntriesByName('sparklehome-first-frame').length, { timeout: 60000, polling: 20 });
  const shown = await s.page.evaluate(() => performance.getEntriesByName('sparklehome-first-frame')[0].startTime);
  const paints = await s.page.evaluate(() => window.__paints);
  // The protocol's timestamps are seconds on the browser's monotonic clock: the navigation's
  // request, the first, is the page's time origin.
  const early = wire.filter((w) => (w.at - first) * 1000 <= title);
  const before = early.reduce((n, w) => n + w.bytes, 0);
  const lastByte = Math.max(...early.map((w) => (w.at - first) * 1000));
  // Read once the room is up, long after both came.
  const cameAfterTitle = (re) => {
    const w = wire.find((x) => re.test(x.url || ''));
    return w ? (w.at - first) * 1000 - title : NaN;
  };
  // The title up for WAIT s, then play and the bedroom's picture, as a child's finger.
  await sleep(Math.max(0, WAIT * 1000 - (Date.now() - navStart - title)));
  await b.tap(s, 520, 477);
  await s.page.waitForFunction(() => window.__entered.LevelScreen && window.__entered['transition over'], { timeout: 60000, polling: 20 });
  await sleep(2500);
  const tapped = await s.page.evaluate(() => performance.now());
  await b.tap(s, 256, 142);
  await s.page.waitForFunction(() => window.__entered.Room && (window.__entered['transition over'] || []).length >= 2,
    { timeout: 60000, polling: 20 });
  const room = await s.page.evaluate(() => [window.__entered.Room[0], window.__entered['transition over'][1]]);
  const total = wire.reduce((n, w) => n + w.bytes, 0);
  const effects = cameAfterTitle(/\/title-sounds-1x\.pack\b/), music = cameAfterTitle(/\/music-1x\.pack\b/);
  await s.ctx.close();
  return { fcp: paints['first-contentful-paint'], lcp: paints.lcp, title, shown, before, lastByte, total, effects, music,
    room: room[0] - tapped, roomShown: room[1] - tapped };
}

(async () => {
  const server = await serve(SITE, { port: 0 });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await b.launch();
  const runs = [];
  try {
    for (let i = 0; i < RUNS; i++) {
      const r = await visit(browser, origin);
      runs.push(r);
      console.log(`run ${i + 1}: loading painted ${ms(r.fcp)} (its picture ${ms(r.lcp)}), ` +
        `title ${ms(r.title)} (loading gone ${ms(r.shown)}) after ${(r.before / 1e6).toFixed(2)} MB (its last byte at ${ms(r.lastByte)}), all ${(r.total / 1e6).toFixed(2)} MB; ` +
        `title's sounds ${ms(r.effects)} and music ${ms(r.music)} after the title; ` +
        `room ${ms(r.room)} after its tap, its fade over at ${ms(r.roomShown)}`);
    }
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
  const m = (k) => median(runs.map((r) => r[k]));
  console.log(`== slow 4G (150 ms, 1.6 Mbit/s), processor 4x slower, dpr ${DPR}, median of ${RUNS} cold visits:`);
  console.log(`loading screen's first paint ${ms(m('fcp'))}, its picture ${ms(m('lcp'))}`);
  console.log(`title's first frame ${ms(m('title'))} after navigation, the loading screen gone at ${ms(m('shown'))} (${(m('before') / 1e6).toFixed(2)} MB crossed by then, ` +
    `the last of it at ${ms(m('lastByte'))})`);
  console.log(`the title's sounds in ${ms(m('effects'))} after its first frame, the music ${ms(m('music'))} after it`);
  console.log(`a room's first frame ${ms(m('room'))} after its tap, with the title up ${WAIT} s first ` +
    `(its fade over at ${ms(m('roomShown'))}); all packages ${(m('total') / 1e6).toFixed(2)} MB`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
