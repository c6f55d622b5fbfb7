// A virtual X display for the browsers that need a window to draw with real WebGL (Firefox, WebKit):
// Xvfb on a free display number, which it picks itself and writes on a pipe (-displayfd) once it
// accepts clients, so nobody waits a fixed time for it.
'use strict';
const { spawn } = require('node:child_process');

function startXvfb({ size = '1280x1024x24', timeout = 20000 } = {}) {
  return new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', size, '-nolisten', 'tcp', '-noreset'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let said = '', errors = '';
    const timer = setTimeout(() => fail(new Error(`Xvfb gave no display within ${timeout} ms: ${errors}`)), timeout);
    function fail(e) {
      clearTimeout(timer);
      x.kill();
      reject(e);
    }
    x.on('error', (e) => fail(new Error(`cannot run Xvfb (scripts/web-test-deps.sh installs it): ${e.message}`)));
    x.on('exit', (code) => fail(new Error(`Xvfb ended (${code}) before it gave a display: ${errors}`)));
    x.stderr.on('data', (d) => { errors = (errors + d).slice(-2000); });
    x.stdio[3].on('data', (d) => {
      said += d;
      if (!said.includes('\n')) return;
      clearTimeout(timer);
      x.removeAllListeners('exit');
      const display = ':' + said.trim();
      resolve({
        display,
        stop: () => new Promise((done) => {
          if (x.exitCode !== null) return done();
          x.once('exit', () => done());
          x.kill();
        }),
      });
    });
  });
}

module.exports = { startXvfb };
