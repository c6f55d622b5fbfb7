// The asset packages of the web page (web/packages.txt) against the native player: every file of
// the game in exactly one package, and each scene played with no more than the packages it names
// asks for no file that is not there. A file in the wrong package would be a picture missing or a
// sound silent on the page, only on a network slow enough for the order to show.
//   node --test tests/web/packages.test.js
'use strict';
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, test } = require('node:test');
const { readPackages, parsePackages, quantised } = require('../../web/site');

const ROOT = path.resolve(__dirname, '../..');
const PLAYER = path.resolve(process.env.SPARKLE_PLAYER || path.join(ROOT, 'build/sparklehome'));
const ASSETS = path.resolve(process.env.SPARKLE_ASSETS || path.join(ROOT, 'build/assets'));
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-packages-'));
after(() => fs.rmSync(tmp, { recursive: true, force: true }));

const packages = readPackages();
const manifest = fs.readFileSync(path.join(ROOT, 'assets/manifest.txt'), 'utf8').split('\n')
  .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
const ROOMS = [[1, 'Room'], [2, 'Bathroom'], [3, 'Kitchen'], [4, 'FoodTable'], [5, 'Hall']];

// A folder holding only the files of the packages `scene` needs or plays once they come.
function folderFor(scene) {
  const dir = fs.mkdtempSync(path.join(tmp, scene + '-'));
  const names = packages.filter((p) => p.scenes.includes(scene) || p.later.includes(scene)).flatMap((p) => p.files);
  for (const n of names) fs.copyFileSync(path.join(ASSETS, n), path.join(dir, n));
  return { dir, names: new Set(names) };
}

// Plays the native player on `assets`; every file it could not find, and every sound it played that
// is not in `names` (a headless run records sounds without opening them).
function lacks(assets, args) {
  const script = args.script ? path.join(tmp, `script-${process.hrtime.bigint()}.txt`) : null;
  if (script) fs.writeFileSync(script, args.script);
  const r = spawnSync(PLAYER, ['--headless', '--assets', assets.dir, '--data', fs.mkdtempSync(path.join(tmp, 'data-')),
    '--seed', '1', '--trace', 'audio', ...(script ? ['--script', script] : []), ...(args.more || [])],
  { encoding: 'utf8', timeout: 120000 });
  assert.equal(r.error, undefined, String(r.error));
  const missing = r.stderr.split('\n').filter((l) => /missing|not found|cannot (open|read|load)|holds none/.test(l));
  const sounds = [...r.stdout.matchAll(/^audio: (?:play|music) (.+?\.mp3)\b/gm)].map((m) => m[1]);
  return { status: r.status, missing, silent: [...new Set(sounds.filter((s) => !assets.names.has(s)))], stdout: r.stdout };
}

test('every file of the game is in exactly one package, and nothing else is', () => {
  const all = packages.flatMap((p) => p.files);
  assert.deepEqual(all.filter((f, i) => all.indexOf(f) !== i), [], 'files in two packages');
  assert.deepEqual(manifest.filter((f) => !all.includes(f)), [], 'files in no package');
  assert.deepEqual(all.filter((f) => !manifest.includes(f)), [], 'packaged files the game does not have');
  assert.equal(packages[0].name, 'title', 'the title comes first');
  // The title's own sounds come right after its pictures, and every scene plays them once they come.
  const titleSounds = packages.filter((p) => p.later.includes('MainScreen'));
  assert.ok(titleSounds.length && titleSounds.every((p) => packages.indexOf(p) <= titleSounds.length),
    'the title\'s sounds come right after its pictures');
  assert.deepEqual(packages[0].files.filter((f) => f.endsWith('.mp3')), [], 'the title waits for no sound');
  for (const [, scene] of ROOMS.concat([[0, 'MainScreen'], [0, 'LevelScreen']])) {
    assert.ok(packages.some((p) => p.scenes.includes(scene)), `no package for ${scene}`);
  }
});

// Packages name pictures with the same bytes (a twin drawn alike at both densities), and the site
// quantises several at once: the same picture asked for several times at once into a cold cache is
// one file, not a failed rename.
test('the same picture quantised many times at once into a cold cache gives one picture', async () => {
  const cache = fs.mkdtempSync(path.join(tmp, 'quantised-'));
  const picture = path.join(ASSETS, 'MS_play-button.png');
  const [first, ...others] = await Promise.all(Array.from({ length: 8 }, () => quantised(picture, cache)));
  assert.ok(first.length > 0);
  for (const other of others) assert.deepEqual(other, first);
  assert.deepEqual(fs.readdirSync(cache).filter((f) => f.includes('.tmp-')), []);
});

test('the package table reads its blocks and refuses what it cannot place', () => {
  assert.deepEqual(parsePackages('# note\n[a] One Two\nx.png\nlevel bg.png\n\n[b] Two\ny.mp3\n[c] ~One Two\nz.mp3\n'), [
    { name: 'a', scenes: ['One', 'Two'], later: [], files: ['x.png', 'level bg.png'] },
    { name: 'b', scenes: ['Two'], later: [], files: ['y.mp3'] },
    { name: 'c', scenes: ['Two'], later: ['One'], files: ['z.mp3'] },
  ]);
  for (const bad of ['x.png\n', '[a] One\n[a] Two\n', '[a] One\nsub/x.png\n', '[a] One\n x.png\n', '[A] One\n',
    '[a] ~One\nx.png\n', '[a] ~ One\nx.mp3\n']) {
    assert.throws(() => parsePackages(bad), /packages line/, JSON.stringify(bad));
  }
});

// Each row: the scene whose packages alone are there, and a run that goes no further than it.
// The title and the level screen are played up to the tap that leaves them, and stop within the
// half second before the next scene is built; a room is played through by the built-in player.
const RUNS = [
  ['MainScreen', { script: 'wait 2.5\ndown 520 477\nup 520 477\nwait 0.4\n' }],
  ['MainScreen', { more: ['--seconds', '30'] }],
  ['LevelScreen', { script: 'wait 2.5\ndown 256 142\nup 256 142\nwait 0.4\n', more: ['--scene', 'LevelScreen'] }],
  ...ROOMS.map(([n, scene]) => [scene, { more: ['--autoplay', String(n)] }]),
];

for (const [scene, run] of RUNS) {
  test(`${scene} ${run.script ? 'played to the tap that leaves it' : (run.more || []).join(' ')} finds every file in its packages`, () => {
    const r = lacks(folderFor(scene), run);
    assert.equal(r.status, 0, r.stdout.split('\n').slice(-5).join('\n'));
    assert.deepEqual(r.missing, []);
    assert.deepEqual(r.silent, []);
  });
}
