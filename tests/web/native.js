// The native headless player beside the browser tests: its stdout lines and exit status for the
// same options, each run in a data folder of its own, to hold a page's lines against.
'use strict';
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const PLAYER = path.resolve(process.env.SPARKLE_PLAYER || path.join(__dirname, '../../build/sparklehome'));

function runNative(tmp, args) {
  const data = fs.mkdtempSync(path.join(tmp, 'data-'));
  const r = spawnSync(PLAYER, ['--headless', '--data', data, ...args], { encoding: 'utf8', timeout: 120000 });
  assert.equal(r.error, undefined, String(r.error));
  return { status: r.status, lines: r.stdout.split('\n').filter((l) => l !== '') };
}

module.exports = { PLAYER, runNative };
