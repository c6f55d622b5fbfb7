// The page at a screen's density: for devicePixelRatio 1, 2 and 3 (a 1024 x 768 CSS viewport, so a
// drawing buffer of 1024 x 768, 2048 x 1536 and 3072 x 2304), the drawing buffer, the time from
// navigation to the title's first frame, and the game's frame in the busiest room (the bedroom)
// while the built-in player tidies it: the animation-frame callback (step and draw calls) and the
// display interval, which shows frames dropped while the GPU process fills the bigger buffer
// (SwiftShader here, so on the processor), the tab's peak memory and the pictures the game holds.
// CPU_SLOWDOWN (default 4) slows the page's processor
// through DevTools (Emulation.setCPUThrottlingRate), as a phone's would be. VIEWPORT (default
// 1024x768) is the CSS viewport: 844x390 is a phone held landscape, whose buffer the page bounds
// at 2048 x 1170 at dpr 3.
//   node bench/web/density.js [SITE]
'use strict';
const path = require('path');
const b = require('../../tests/web/browser');
const { serve } = require('../../tests/web/server');

const SITE = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web/site'));
const SLOWDOWN = Number(process.env.CPU_SLOWDOWN || 4);
const [WIDTH, HEIGHT] = (process.env.VIEWPORT || '1024x768').split('x').map(Number);
const { instrument, peaks, median } = require('./bench');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const p95 = (v) => [...v].sort((x, y) => x - y)[Math.floor(v.length * 0.95)];

async function measure(origin, dpr) {
  const browser = await b.launch();
  const s = await b.openPage(browser, null, { dpr, width: WIDTH, height: HEIGHT, before: instrument });
  await s.cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  await s.page.goto(`${origin}/?autoplay=1&seed=1&trace=scene,textures`);
  await s.page.waitForFunction(() => window.__title, { timeout: 120000, polling: 10 });
  const first = await s.page.evaluate(() => window.__title);
  await b.waitForLine(s, /^scene: entered Room$/, 120000);
  await b.waitForLine(s, /^scene: transition over$/, 120000);
  await sleep(1500);
  await s.page.evaluate(() => {
    window.__frames = [];
    window.__stamps = [];
    const stamp = () => { window.__stamps.push(performance.now()); window.__raf(stamp); };
    window.__raf(stamp);
  });
  await sleep(8000);
  const r = await s.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { frames: window.__frames, stamps: window.__stamps, w: c.width, h: c.height };
  });
  const sharp = s.lines().filter((l) => l.startsWith('textures:')).pop() || '';
  const memory = peaks(browser);
  await browser.close();
  const gaps = r.stamps.slice(1).map((t, i) => t - r.stamps[i]);
  const late = gaps.filter((g) => g > 25).length;
  console.log(`dpr ${dpr}   ${`${r.w}x${r.h}`.padEnd(10)} ${first.toFixed(0).padStart(6)} ms   ` +
    `${median(r.frames).toFixed(2).padStart(6)} / ${p95(r.frames).toFixed(2).padStart(6)} ms   ` +
    `${median(gaps).toFixed(1).padStart(6)} / ${p95(gaps).toFixed(1).padStart(6)} ms   ${`${late} of ${gaps.length}`.padEnd(10)}` +
    `${(memory.renderer / 1e6).toFixed(0).padStart(5)} / ${(memory.gpu / 1e6).toFixed(0).padStart(4)} MB   ${sharp.replace('textures: ', '')}`);
}

(async () => {
  const server = await serve(SITE, { port: 0 });
  const origin = `http://127.0.0.1:${server.address().port}`;
  console.log(`== the bedroom at each density, ${WIDTH}x${HEIGHT} CSS pixels, processor slowed ${SLOWDOWN}x; load ${require('os').loadavg().map((l) => l.toFixed(1)).join(' ')}`);
  console.log('        buffer      first frame   frame median / p95   interval median / p95   over 25 ms  ' +
    'peak renderer / gpu   pictures held in the room');
  for (const dpr of (process.env.DPRS || '1,2,3').split(',').map(Number)) await measure(origin, dpr);
  server.closeAllConnections();
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
