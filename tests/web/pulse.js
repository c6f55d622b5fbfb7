// A sound server for the browsers in windows (Firefox, WebKit): with no sound card their audio
// contexts never start, so the tests run PulseAudio with one null sink (it plays into nothing, at
// the pace of a real device) on a socket in a folder of its own, and hand PULSE_SERVER to the
// browsers. Ready once its socket answers a connection.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const canConnect = (socket) => new Promise((resolve) => {
  const c = net.connect(socket, () => {
    c.destroy();
    resolve(true);
  });
  c.on('error', () => resolve(false));
});

async function startPulse({ timeout = 20000 } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-pulse-'));
  const socket = path.join(dir, 'native');
  const env = { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, PULSE_RUNTIME_PATH: dir };
  delete env.DISPLAY;
  const p = spawn('pulseaudio', ['--daemonize=no', '--use-pid-file=no', '--exit-idle-time=-1', '-n',
    '--load=module-null-sink sink_name=quiet',
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    '--log-target=stderr', '--log-level=error'], { stdio: ['ignore', 'ignore', 'pipe'], env });
  let errors = '', failed = null;
  p.stderr.on('data', (d) => { errors = (errors + d).slice(-2000); });
  p.on('error', (e) => { failed = `cannot run pulseaudio (scripts/web-test-deps.sh installs it): ${e.message}`; });
  const gone = new Promise((resolve) => p.once('exit', resolve));
  const stop = async () => {
    if (p.exitCode === null && !failed) {
      p.kill();
      await gone;
    }
    fs.rmSync(dir, { recursive: true, force: true });
  };
  const start = Date.now();
  while (!(fs.existsSync(socket) && await canConnect(socket))) {
    if (failed || p.exitCode !== null || Date.now() - start > timeout) {
      await stop();
      throw new Error(failed || `pulseaudio gave no socket within ${timeout} ms: ${errors}`);
    }
    await new Promise((r) => setTimeout(r, 25));
  }
  return { server: 'unix:' + socket, stop };
}

module.exports = { startPulse };
