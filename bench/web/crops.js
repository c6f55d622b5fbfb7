// Pictures of the page at a screen's own pixels, for a person to look at 1:1: the title, and the
// bedroom as a short script leaves it, at devicePixelRatio 2 and 3, drawn from the plain set
// (?density=1) and from the sharp one. Stepped by hand (?step=manual), so both sets show the same
// game frame; the sharp run waits for the title's sharp pictures before it goes on.
//   node bench/web/crops.js [SITE] [OUTDIR]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('../../tests/web/browser');
const { serve } = require('../../tests/web/server');

const SITE = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web/site'));
const OUT = path.resolve(process.argv[3] || 'build-web/crops');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The play button, then the bedroom's picture, then the room a moment after it has come in.
const SCRIPT = 'wait 2.5\ndown 520 477\nwait 0.05\nup 520 477\nwait 3.5\ndown 256 142\nwait 0.05\nup 256 142\nwait 4\n';

async function steps(s, n) {
  return s.page.evaluate((k) => Module._sparkle_web_steps(k), n);
}

async function sharpened(s) {
  await s.page.waitForFunction(() => Module.sparkleSharpened > 0, { timeout: 60000, polling: 50 });
}

async function shoot(origin, dpr, plain) {
  const s = await b.openPage(browser, null, { dpr });
  await s.page.goto(`${origin}/?step=manual&seed=1&trace=textures&script=crop-room.txt${plain ? '&density=1' : ''}`);
  await s.page.waitForFunction(() => typeof Module !== 'undefined' && Module._sparkle_web_steps &&
    Module._sparkle_web_steps(0) === 0, { timeout: 60000, polling: 50 });
  await b.waitForFiles(s);  // every plain package: a scene whose files are coming plays no frame
  await steps(s, 150);  // the title, 2.5 s in
  if (!plain) await sharpened(s);
  await steps(s, 1);
  const tag = `dpr${dpr}-${plain ? '1x' : '2x'}`;
  await s.page.screenshot({ path: path.join(OUT, `title-${tag}.png`) });
  // To the end of the script, half a second of game at a time with a pause between, so each scene's
  // sharp pictures come while it is up, as they do at the pace of play. The last frame stays.
  for (;;) {
    const played = await s.page.evaluate(() => Module._sparkle_web_steps(30));
    if (played < 30) break;
    await sleep(400);
  }
  await b.waitForLine(s, /^sparklehome: exit 0$/, 60000);
  await sleep(300);
  await s.page.screenshot({ path: path.join(OUT, `room-${tag}.png`) });
  await s.ctx.close();
}

let browser;
(async () => {
  fs.mkdirSync(OUT, { recursive: true });
  const script = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-crops-')), 'crop-room.txt');
  fs.writeFileSync(script, SCRIPT);
  const server = await serve(SITE, { port: 0, extra: { '/crop-room.txt': script } });
  const origin = `http://127.0.0.1:${server.address().port}`;
  browser = await b.launch();
  for (const dpr of [2, 3]) for (const plain of [true, false]) await shoot(origin, dpr, plain);
  await browser.close();
  server.closeAllConnections();
  server.close();
  console.log(`pictures in ${OUT}: title-dprN-1x/2x.png, room-dprN-1x/2x.png for N = 2, 3`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
