// The index of names where the page meets the game (web/CONTRACT.md) against the tree: each name
// is defined where the index says it is provided and named where it says it is used, and every
// such name in the page, the web host, the browser tests and the benches has its row. Reads
// sources only: no site, no browser.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.join(__dirname, '..', '..');
const INDEX = path.join(ROOT, 'web', 'CONTRACT.md');
// Where the page and the game meet: every file of these folders is scanned for contract names.
const FOLDERS = ['web/page', 'web/host', 'tests/web', 'bench/web'];
const KINDS = ['function', 'hook', 'global', 'import', 'library', 'state'];

// The rows of the index's tables: { name, kind, provider, users: [] }.
function readIndex(text) {
  const rows = [];
  for (const line of text.split('\n')) {
    const m = /^\| `([A-Za-z_]\w*)` \| (\w+) \| ([^|]+?) \| ([^|]+?) \|$/.exec(line);
    if (!m) continue;
    rows.push({ name: m[1], kind: m[2], provider: m[3].trim(), users: m[4].split(',').map((u) => u.trim()) });
  }
  return rows;
}

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// How a name is defined in the file that provides it, by its kind.
function definition(kind, name) {
  const n = escape(name);
  switch (kind) {
    case 'function': return new RegExp(`EMSCRIPTEN_KEEPALIVE[^\\n(]*\\b${n}\\(`);
    case 'hook': return new RegExp(`(?:\\[['"]${n}['"]\\]|\\.${n})\\s*=(?!=)|^\\s*${n}\\s*(?::|\\([^)]*\\)\\s*\\{)`, 'm');
    case 'global': return new RegExp(`\\b(?:window|globalThis)\\.${n}\\s*=(?!=)`);
    case 'import': return new RegExp(`EM_JS\\([^,]+,\\s*${n}\\s*,`);
    case 'library': return new RegExp(`^\\s*\\$${n}\\s*:`, 'm');
    case 'state': return new RegExp(`pushState\\(\\{[^}]*\\b${n}\\s*:`);
  }
  return null;
}

// How a user names it: the game's functions are called with emscripten's leading underscore.
function use(kind, name) {
  return new RegExp(`\\b${kind === 'function' ? '_' : ''}${escape(name)}\\b`);
}

function sources() {
  const files = [];
  for (const folder of FOLDERS) {
    const walk = (dir) => {
      for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
        if (e.name === 'node_modules') continue;
        const p = path.join(dir, e.name);
        if (e.isDirectory()) walk(p);
        else if (/\.(js|cpp|h|html)$/.test(e.name)) files.push(path.relative(ROOT, p));
      }
    };
    walk(path.join(ROOT, folder));
  }
  return files.filter((f) => f !== 'tests/web/contract.test.js');
}

const read = (rel) => fs.readFileSync(path.join(ROOT, rel), 'utf8');

test('every name of the index is defined where it is provided and named where it is used', () => {
  const rows = readIndex(read('web/CONTRACT.md'));
  assert.ok(rows.length >= 10, `${INDEX} lists only ${rows.length} names`);
  const problems = [];
  const seen = new Set();
  for (const r of rows) {
    if (seen.has(r.name)) problems.push(`${r.name}: listed twice`);
    seen.add(r.name);
    if (!KINDS.includes(r.kind)) {
      problems.push(`${r.name}: no such kind "${r.kind}"`);
      continue;
    }
    if (!fs.existsSync(path.join(ROOT, r.provider))) {
      problems.push(`${r.name}: its provider ${r.provider} does not exist`);
      continue;
    }
    if (!definition(r.kind, r.name).test(read(r.provider))) problems.push(`${r.name}: not defined in ${r.provider}`);
    for (const u of r.users) {
      if (!fs.existsSync(path.join(ROOT, u))) problems.push(`${r.name}: its user ${u} does not exist`);
      else if (!use(r.kind, r.name).test(read(u))) problems.push(`${r.name}: not used in ${u}`);
    }
  }
  assert.deepStrictEqual(problems, []);
});

test('every name the page and the game share has its row in the index', () => {
  const listed = new Set(readIndex(read('web/CONTRACT.md')).map((r) => r.name));
  // The game's C names (sparkle_web_…, called as _sparkle_web_…) and the sparkleSomething names.
  const shared = /\b_?(sparkle_web_[a-z0-9_]+|sparkle[A-Z]\w*)\b/g;
  const missing = new Map();
  for (const f of sources()) {
    for (const m of read(f).matchAll(shared)) {
      if (!listed.has(m[1])) missing.set(m[1], f);
    }
  }
  assert.deepStrictEqual([...missing].map(([n, f]) => `${n} (in ${f})`), []);
});

test('the index catches a renamed hook and a hook nobody provides', () => {
  // The checks above, on a small made-up tree: a row whose provider renamed its name fails.
  const row = { name: 'sparkleStarted', kind: 'hook' };
  assert.ok(definition(row.kind, row.name).test("Module['sparkleStarted'] = function () {};"));
  assert.ok(!definition(row.kind, row.name).test("Module['sparkleBegun'] = function () {};"));
  assert.ok(!definition(row.kind, row.name).test("if (Module['sparkleStarted']) Module['sparkleStarted']();"));
  assert.ok(definition('function', 'sparkle_web_steps').test('EMSCRIPTEN_KEEPALIVE int sparkle_web_steps(int frames) {'));
  assert.ok(use('function', 'sparkle_web_steps').test('Module._sparkle_web_steps(1)'));
  assert.ok(!use('function', 'sparkle_web_steps').test('Module._sparkle_web_step_now()'));
});
