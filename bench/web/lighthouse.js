// Lighthouse's scores of the site as a real host serves it (tests/web/server.js: brotli twins,
// cache lifetimes), in the installed Chromium: the mobile preset turned landscape (915x412, as the
// game is played), the desktop preset and the default mobile preset (upright), each category's score and every audit that did not pass.
//   node bench/web/lighthouse.js [SITE] [--json DIR]
// Lighthouse comes from tests/web's lockfile (scripts/web-test-deps.sh installs it).
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('../../tests/web/browser');
const { serve } = require('../../tests/web/server');

const args = process.argv.slice(2);
const jsonAt = args.indexOf('--json');
const JSON_DIR = jsonAt >= 0 ? args.splice(jsonAt, 2)[1] : null;
const SITE = path.resolve(args[0] || path.join(__dirname, '../../build-web/site'));
const lighthouseDir = path.join(__dirname, '../../tests/web/node_modules/lighthouse');

async function presets() {
  const desktop = (await import(path.join(lighthouseDir, 'core/config/desktop-config.js'))).default;
  const mobile = {
    extends: 'lighthouse:default',
    settings: {
      formFactor: 'mobile',
      // The default phone (a Moto G Power) on its side.
      screenEmulation: { mobile: true, width: 915, height: 412, deviceScaleFactor: 1.75, disabled: false },
    },
  };
  // Lighthouse's own default: the same phone upright, where the page shows only its turn picture.
  const upright = { extends: 'lighthouse:default' };
  return [['mobile, landscape 915x412', mobile], ['desktop', desktop], ['upright, the default mobile preset', upright]];
}

(async () => {
  const lighthouse = (await import(path.join(lighthouseDir, 'core/index.js'))).default;
  const server = await serve(SITE, { port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  let failed = false;
  try {
    for (const [name, config] of await presets()) {
      // A fresh browser for each: nothing cached, no service worker from the run before.
      const browser = await b.launch();
      try {
        const port = Number(new URL(browser.wsEndpoint()).port);
        const result = await lighthouse(url, { port, output: 'json', logLevel: 'error' }, config);
        const lhr = result.lhr;
        if (JSON_DIR) {
          fs.mkdirSync(JSON_DIR, { recursive: true });
          fs.writeFileSync(path.join(JSON_DIR, name.split(',')[0] + '.json'), result.report);
        }
        const scores = Object.values(lhr.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
        console.log(`== ${name} (Lighthouse ${lhr.lighthouseVersion}): ${scores.join(', ')}`);
        for (const key of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index', 'cumulative-layout-shift']) {
          const a = lhr.audits[key];
          if (a) console.log(`   ${a.title}: ${a.displayValue}`);
        }
        for (const a of Object.values(lhr.audits)) {
          const scored = a.scoreDisplayMode === 'binary' || a.scoreDisplayMode === 'numeric' || a.scoreDisplayMode === 'metricSavings';
          if (scored && a.score !== null && a.score < 0.9) console.log(`   not passed: ${a.id} (${a.title})${a.displayValue ? ': ' + a.displayValue : ''}`);
        }
        if (Object.values(lhr.categories).some((c) => c.score < 0.9)) failed = true;
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.closeAllConnections();
    server.close();
  }
  process.exitCode = failed ? 1 : 0;
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
