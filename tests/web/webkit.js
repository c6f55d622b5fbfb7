// WebKit for the browser tests: Debian's WebKitWebDriver running the MiniBrowser of WebKitGTK on an
// X display, spoken to in classic W3C WebDriver (JSON over HTTP, a few commands).
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');

const MINIBROWSER_DIRS = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1',
  '/usr/libexec/webkit2gtk-4.1'];

// MINIBROWSER names the browser; otherwise WebKitGTK 4.1's own, where Debian puts it.
function findMiniBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  for (const dir of MINIBROWSER_DIRS) {
    const p = dir + '/MiniBrowser';
    if (fs.existsSync(p)) return p;
  }
  throw new Error('no MiniBrowser of WebKitGTK 4.1: install libwebkit2gtk-4.1-0 (scripts/web-test-deps.sh)');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// One WebDriver session; every call answers the command's value or throws its error.
class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async call(method, path, body) {
    const res = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await res.json();
    if (!res.ok || (answer.value && answer.value.error)) {
      const v = answer.value || {};
      throw new Error(`WebDriver ${method} ${path}: ${v.error || res.status}: ${v.message || ''}`);
    }
    return answer.value;
  }

  goto(url) { return this.call('POST', '/url', { url }); }
  reload() { return this.call('POST', '/refresh', {}); }
  url() { return this.call('GET', '/url'); }
  // fn's source runs in the page with args (JSON values); a promise it returns is awaited.
  evaluate(fn, ...args) {
    return this.call('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
  }
  async screenshot() { return Buffer.from(await this.call('GET', '/screenshot'), 'base64'); }
  setWindowRect(rect) { return this.call('POST', '/window/rect', rect); }
  actions(actions) { return this.call('POST', '/actions', { actions }); }
  close() { return this.call('DELETE', ''); }
}

// Starts WebKitWebDriver and opens one MiniBrowser session, the browser's environment (its X
// display) with env in it; quit() ends both.
async function launchWebKit({ env = {}, timeout = 30000 } = {}) {
  const port = await freePort();
  const base = `http://127.0.0.1:${port}`;
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: { ...process.env, ...env },
  });
  let errors = '';
  driver.stderr.on('data', (d) => { errors = (errors + d).slice(-4000); });
  const gone = new Promise((resolve) => driver.once('exit', resolve));
  const start = Date.now();
  for (;;) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${errors}`);
    try {
      const status = await (await fetch(base + '/status')).json();
      if (status.value && status.value.ready) break;
    } catch {}
    if (Date.now() - start > timeout) {
      driver.kill();
      throw new Error(`WebKitWebDriver not ready within ${timeout} ms: ${errors}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  const res = await fetch(base + '/session', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] } } },
    }),
  });
  const answer = await res.json();
  if (!res.ok || !answer.value || !answer.value.sessionId) {
    driver.kill();
    throw new Error(`no WebKit session: ${JSON.stringify(answer.value)} ${errors}`);
  }
  const session = new WebDriverSession(base, answer.value.sessionId);
  session.version = answer.value.capabilities.browserVersion;
  session.quit = async () => {
    try {
      await session.close();
    } catch {}
    driver.kill();
    await gone;
  };
  return session;
}

module.exports = { launchWebKit, findMiniBrowser };
