// The three browser engines behind one small interface for the tests that every engine must pass:
// Chromium (headless, DevTools protocol), Firefox ESR (a real window under Xvfb, WebDriver BiDi,
// both through puppeteer-core) and WebKit (WebKitGTK's MiniBrowser under Xvfb, classic WebDriver).
// A session keeps the page's console as { type, text }: from the protocol's events where it has
// them, else from the page's own record of it (window.sparkleConsole, kept under automation).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const b = require('./browser');
const { launchWebKit } = require('./webkit');

const ENGINES = ['chromium', 'firefox', 'webkit'];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findFirefox() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  for (const p of ['/usr/bin/firefox-esr', '/usr/bin/firefox']) if (fs.existsSync(p)) return p;
  throw new Error('no Firefox: install firefox-esr (scripts/web-test-deps.sh) or set FIREFOX');
}

// What every session has, whatever drives it.
class Session {
  constructor(engine) {
    this.engine = engine;
    this.log = [];
  }

  lines() { return this.log.filter((l) => l.type === 'log').map((l) => l.text); }
  problems() { return this.log.filter((l) => l.type === 'error' || l.type === 'requestfailed').map((l) => l.text); }

  // Resolves to the first console line matching re (one already there counts).
  async waitForLine(re, timeout = 60000) {
    const start = Date.now();
    for (;;) {
      await this.drain();
      const hit = this.log.find((l) => re.test(l.text));
      if (hit) return hit.text;
      if (Date.now() - start > timeout) {
        const tail = this.log.slice(-15).map((l) => `  [${l.type}] ${l.text}`).join('\n');
        throw new Error(`${this.engine}: no console line like ${re} within ${timeout} ms; last lines:\n${tail}`);
      }
      await sleep(25);
    }
  }

  // Resolves once fn (run in the page with args) gives a true value; to that value.
  async waitFor(fn, args = [], timeout = 30000) {
    const start = Date.now();
    for (;;) {
      let v = null;
      try {
        v = await this.evaluate(fn, ...args);
      } catch (e) {
        // A page between two documents answers nothing; the next try asks the new one.
        if (Date.now() - start > timeout) throw e;
      }
      if (v) return v;
      if (Date.now() - start > timeout) throw new Error(`${this.engine}: still not ${fn} after ${timeout} ms`);
      await sleep(50);
    }
  }

  // The loading screen has gone: the game has drawn its first frame.
  waitForGame(timeout = 60000) {
    return this.waitFor(() => {
      const l = document.getElementById('loading');
      return !!l && l.classList.contains('gone');
    }, [], timeout);
  }

  async drain() {}
}

// --- Chromium and Firefox: puppeteer-core -------------------------------------------------------
class PuppeteerSession extends Session {
  async init(browser, ctx, { width, height }) {
    this.ctx = ctx;
    this.page = await ctx.newPage();
    this.page.on('console', (m) => this.log.push({ type: m.type(), text: m.text() }));
    this.page.on('pageerror', (e) => this.log.push({ type: 'error', text: 'pageerror: ' + e.message }));
    this.page.on('requestfailed', (r) => this.log.push({ type: 'requestfailed', text: r.url() + ' ' + (r.failure() || {}).errorText }));
    this.page.on('response', (r) => {
      if (r.status() >= 400) this.log.push({ type: 'error', text: `HTTP ${r.status()} ${r.url()}` });
    });
    await this.page.setViewport({ width, height, hasTouch: this.engine === 'chromium' });
    if (this.engine === 'chromium') this.cdp = await this.page.createCDPSession();
    return this;
  }

  goto(url) { return this.page.goto(url, { waitUntil: 'load' }); }
  reload() { return this.page.reload({ waitUntil: 'load' }); }
  // Runs fn in the page with args (JSON values) as a script of the page would, with no user
  // activation: puppeteer's own evaluate grants one, and a page so activated lets its sound
  // start before any gesture. Chromium through DevTools, Firefox through its BiDi realm (inside
  // puppeteer-core, at the version of the lockfile).
  async evaluate(fn, ...args) {
    const expression = `(async () => JSON.stringify((await (${fn})(...${JSON.stringify(args)})) ?? null))()`;
    if (this.cdp) {
      const r = await this.cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true, userGesture: false });
      if (r.exceptionDetails) throw new Error(`chromium: ${(r.exceptionDetails.exception || {}).description || r.exceptionDetails.text}`);
      return JSON.parse(r.result.value);
    }
    const realm = this.page.mainFrame().browsingContext.defaultRealm;
    const r = await realm.evaluate(expression, true, { userActivation: false, resultOwnership: 'none' });
    if (r.type === 'exception') throw new Error(`firefox: ${r.exceptionDetails.text}`);
    return JSON.parse(r.result.value);
  }

  screenshot() { return this.page.screenshot(); }

  // One finger down and up at (x, y): a touch screen's in Chromium, the mouse's in Firefox, whose
  // window on a desktop has no touch events (the game takes either).
  async press(kind, x, y) {
    if (this.cdp) return b.touch(this, kind, x, y);
    if (kind === 'down') {
      await this.page.mouse.move(x, y);
      return this.page.mouse.down();
    }
    return this.page.mouse.up();
  }

  // Another tab in front hides the page; the function it gives brings the page back.
  async hide() {
    const other = await this.ctx.newPage();
    await other.bringToFront();
    return async () => {
      await this.page.bringToFront();
      await other.close();
    };
  }

  async close() { await this.ctx.close(); }
}

async function launchChromium() {
  const browser = await b.launch();
  return {
    name: 'chromium',
    version: await browser.version(),
    open: async (opts) => new PuppeteerSession('chromium').init(browser, await browser.createBrowserContext(), opts),
    close: () => browser.close(),
  };
}

async function launchFirefox(env) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findFirefox(),
    // A window on the virtual display: Firefox's headless mode has no WebGL of the system's GL.
    headless: false,
    userDataDir: profile,
    env: { ...process.env, ...env },
    protocolTimeout: 120000,
    extraPrefsFirefox: {
      // The tests hide the page behind another tab; timers there must keep their pace.
      'dom.min_background_timeout_value': 4,
      'dom.timeout.enable_budget_timer_throttling': false,
      'media.volume_scale': '0.0',
      // Firefox answers navigator.storage.persist() with a prompt; its own test switch answers
      // yes at once instead, so a page that asks is heard asking (tests/web/engines.test.js).
      'dom.storageManager.prompt.testing': true,
      'dom.storageManager.prompt.testing.allow': true,
    },
  });
  return {
    name: 'firefox',
    version: await browser.version(),
    open: async (opts) => new PuppeteerSession('firefox').init(browser, await browser.createBrowserContext(), opts),
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// --- WebKit: classic WebDriver, one MiniBrowser window ----------------------------------------
class WebKitSession extends Session {
  constructor(driver) {
    super('webkit');
    this.driver = driver;
  }

  // The window's outer size is what WebDriver sets: grow it until the page's viewport is the size asked.
  async init({ width, height }) {
    await this.driver.goto('about:blank');
    let rect = { width, height };
    for (let i = 0; i < 3; i++) {
      await this.driver.setWindowRect(rect);
      const [w, h] = await this.driver.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (w === width && h === height) {
        this.rect = rect;
        return this;
      }
      rect = { width: rect.width + width - w, height: rect.height + height - h };
    }
    throw new Error(`webkit: cannot make the viewport ${width}x${height}`);
  }

  // The page's record of its console since the last look; nothing while between two documents.
  async drain() {
    let fresh = [];
    try {
      fresh = await this.driver.evaluate(() => {
        const kept = window.sparkleConsole || [];
        const from = window.__sparkleRead || 0;
        window.__sparkleRead = kept.length;
        return kept.slice(from);
      });
    } catch {}
    this.log.push(...fresh);
  }

  async goto(url) {
    await this.drain();
    await this.driver.goto(url);
  }

  async reload() {
    await this.drain();
    await this.driver.reload();
  }

  evaluate(fn, ...args) { return this.driver.evaluate(fn, ...args); }
  screenshot() { return this.driver.screenshot(); }

  // MiniBrowser opens a new tab beside the page, still visible; minimised, the page is hidden, and
  // given its size again it is shown.
  async hide() {
    await this.driver.call('POST', '/window/minimize', {});
    return () => this.driver.setWindowRect(this.rect);
  }

  press(kind, x, y) {
    const step = kind === 'down'
      ? [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }, { type: 'pointerDown', button: 0 }]
      : [{ type: 'pointerUp', button: 0 }];
    return this.driver.actions([{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' }, actions: step }]);
  }

  async close() {
    await this.drain();
    await this.driver.goto('about:blank');
  }
}

async function launchWebKitEngine(env) {
  const driver = await launchWebKit({ env });
  return {
    name: 'webkit',
    version: driver.version,
    open: (opts) => new WebKitSession(driver).init(opts),
    close: () => driver.quit(),
  };
}

// Starts the named engine; Firefox and WebKit draw on the X display given and play their sound
// through the PulseAudio server given.
function launchEngine(name, { display, sound } = {}) {
  const env = { DISPLAY: display, PULSE_SERVER: sound };
  if (name === 'chromium') return launchChromium();
  if (name === 'firefox') return launchFirefox(env);
  if (name === 'webkit') return launchWebKitEngine(env);
  throw new Error(`no engine ${name}`);
}

module.exports = { ENGINES, launchEngine };
