// Pictures of the page from the browser, for a person to look at: the loading screen (on a
// network slowed to a crawl), the title, a room on the way through the autoplay, and the turn
// picture in a portrait viewport, before the game and over a running one.
//   node tests/web/shots.js SITE OUTDIR
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser');
const { serve } = require('./server');

const [site, out] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

(async () => {
  if (!site || !out) throw new Error('usage: node shots.js SITE OUTDIR');
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(site, { port: 0 });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await b.launch();
  const shot = (s, name) => s.page.screenshot({ path: path.join(out, name) });

  const slow = await b.openPage(browser, null);
  await slow.cdp.send('Network.enable');
  await slow.cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 50, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8,
  });
  await slow.page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
  await slow.page.waitForFunction(() => parseFloat(document.getElementById('fill').style.width) > 20,
    { timeout: 120000, polling: 50 });
  await shot(slow, 'loading.png');
  await slow.ctx.close();

  const title = await b.openPage(browser, origin + '/?trace=scene');
  await b.waitForLine(title, /^scene: entered MainScreen$/);
  await sleep(2500);
  await shot(title, 'title.png');
  await title.ctx.close();

  const room = await b.openPage(browser, origin + '/?autoplay=3&seed=1&trace=scene');
  await b.waitForLine(room, /^scene: entered Kitchen$/, 60000);
  await sleep(12000);
  await shot(room, 'room.png');
  await room.ctx.close();

  const turn = await b.openPage(browser, origin + '/', { width: 768, height: 1024 });
  await sleep(1000);
  await shot(turn, 'turn.png');
  await turn.ctx.close();

  const turned = await b.openPage(browser, origin + '/?trace=scene');
  await b.waitForLine(turned, /^scene: entered MainScreen$/);
  await sleep(2000);
  await turned.page.setViewport({ width: 768, height: 1024, hasTouch: true });
  await sleep(500);
  await shot(turned, 'turned.png');
  await turned.ctx.close();

  await browser.close();
  server.closeAllConnections();
  server.close();
  console.log(`pictures in ${out}: loading.png title.png room.png turn.png turned.png`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
