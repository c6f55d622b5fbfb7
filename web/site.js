// Assembles the static web site from the built game: the asset packages of web/packages.txt (their
// pictures palette-quantised with pngquant), the page, and the versions that let a host cache
// every file for a year. Each file but the page itself is asked for as NAME?v=HASH (its content's
// hash), so a new build is a new URL and an old one never has to be revalidated; the page (index.html,
// gallery.html) and sw.js are the only files a browser must check again. The list of packages and
// versions is written into index.html, and every file with its SHA-256 into sw.js, whose fingerprint
// (VERSION) is then the build's. Compressible files get .br and .gz twins for a host to send as they are.
//
//   node web/site.js --game DIR --assets DIR --pictures DIR --out SITE [--quantised DIR]
'use strict';
const { execFile } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const HERE = __dirname;
// The art set every package has; a high-density set of the same file names would be a second key.
const BASE_SET = '1x';
// The same pictures at two pixels per design unit, for a screen with the pixels.
const SHARP_SET = '2x';

// web/packages.txt: [{ name, scenes, later, files }] in fetch order: `scenes` wait for the package,
// `later` (written ~Scene) play its sounds once they come. Throws on a malformed table.
function parsePackages(text) {
  const packages = [];
  text.split('\n').forEach((raw, i) => {
    const line = raw.replace(/\r$/, '');
    if (line.trim() === '' || line.startsWith('#')) return;
    const head = /^\[([a-z0-9-]+)\]((?: +~?[A-Za-z]+)*)$/.exec(line);
    if (head) {
      if (packages.some((p) => p.name === head[1])) throw new Error(`packages line ${i + 1}: ${head[1]} twice`);
      const words = head[2].trim().split(/ +/).filter(Boolean);
      packages.push({ name: head[1], scenes: words.filter((w) => !w.startsWith('~')),
        later: words.filter((w) => w.startsWith('~')).map((w) => w.slice(1)), files: [] });
      return;
    }
    const last = packages[packages.length - 1];
    if (last && last.later.length && !line.endsWith('.mp3')) {
      throw new Error(`packages line ${i + 1}: only sounds may come after their scene: "${line}"`);
    }
    if (!packages.length) throw new Error(`packages line ${i + 1}: a file before any [package]`);
    if (line !== line.trim() || line.includes('/')) throw new Error(`packages line ${i + 1}: not a plain file name: "${line}"`);
    packages[packages.length - 1].files.push(line);
  });
  return packages;
}

function readPackages(file = path.join(HERE, 'packages.txt')) {
  return parsePackages(fs.readFileSync(file, 'utf8'));
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const shortHash = (bytes) => sha256(bytes).slice(0, 16);

function run(cmd, args) {
  return new Promise((resolve) => execFile(cmd, args, (e) => resolve(e ? (e.code ?? -1) : 0)));
}

// The picture as the site sends it: quantised to a palette when pngquant keeps it at quality 80 or
// more and makes it smaller, else the original. Kept in `cache` by the source's hash. The game's
// pictures are dithered, so their soft gradients keep no bands; `plain` leaves the dithering out,
// two fifths smaller, for the loading picture: it is on screen for a few seconds, and on a slow
// network every byte before the title is waited for.
// Two pictures with the same bytes share one run: jobs run side by side, and two runs on one
// temporary file would have the second rename a file the first already moved.
const quantising = new Map();
function quantised(file, cache, { plain = false } = {}) {
  const source = fs.readFileSync(file);
  const kept = path.join(cache, sha256(source) + (plain ? '-plain' : '') + '.png');
  if (!quantising.has(kept)) quantising.set(kept, quantise(file, source, kept, plain));
  return quantising.get(kept);
}

async function quantise(file, source, kept, plain) {
  if (fs.existsSync(kept)) return fs.readFileSync(kept);
  const tmp = kept + '.tmp-' + process.pid;
  const status = await run('pngquant', ['--quality', '80-95', '--skip-if-larger', '--strip', '--speed', '1',
    ...(plain ? ['--nofs'] : []), '--force', '--output', tmp, '--', file]);
  // 98: it would not be smaller, 99: not at the quality asked; both keep the original.
  if (status === 0) fs.renameSync(tmp, kept);
  else if (status === 98 || status === 99) fs.writeFileSync(kept, source);
  else throw new Error(`pngquant failed on ${file} (status ${status}): is Debian's pngquant installed?`);
  return fs.readFileSync(kept);
}

// Runs jobs with at most `width` at once, keeping their order.
async function inParallel(items, width, job) {
  const out = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) {
      const i = next++;
      out[i] = await job(items[i]);
    }
  }));
  return out;
}

// The package's pictures drawn at two pixels per design unit (the asset folder's 2x/), one after
// another in NAME-2x.pack: the page fetches it once a scene that needs the package is up, where
// the game draws from the sharp set. Null for a package without pictures.
async function writeSharpSet(p, assets, cache, site) {
  const names = p.files.filter((n) => n.endsWith('.png'));
  if (!names.length) return null;
  const parts = await inParallel(names, 4, (name) => {
    const file = path.join(assets, '2x', name);
    if (!fs.existsSync(file)) throw new Error(`${p.name}: ${file} is missing`);
    return quantised(file, cache);
  });
  const files = [];
  let offset = 0;
  names.forEach((name, i) => {
    files.push([name, offset, parts[i].length]);
    offset += parts[i].length;
  });
  const fileName = `${p.name}-${SHARP_SET}.pack`;
  fs.writeFileSync(path.join(site, fileName), Buffer.concat(parts));
  return { file: fileName, bytes: offset, files };
}

// The loading screen's pictures that are the title's own: the site sends each once, as the page's
// picture (fetched first, for the loading screen), and the title's package takes its bytes from
// there (web/page/packages.js) instead of holding a second copy. [page picture, package, asset]
const PAGE_SHARES = [['web-sign.png', 'title', 'Ms_title.png'], ['web-loading.png', 'title', 'MS_background.png']];

// Each package's files, one after another, in one file; its index says where each one lies. The
// files it shares with the page are listed apart (`page`: [name, page picture, bytes]). A sound the
// page has its own encoding of (in `own`, the page's generated files: the tune at a smaller bit
// rate) is taken from there.
async function writePackages(packages, assets, own, cache, site) {
  const entries = [];
  for (const p of packages) {
    const shares = PAGE_SHARES.filter(([, pkg]) => pkg === p.name);
    const page = [];
    for (const [picture, , name] of shares) {
      const bytes = await quantised(path.join(assets, name), cache);
      fs.writeFileSync(path.join(site, picture), bytes);
      page.push([name, picture, bytes.length]);
    }
    const kept = p.files.filter((name) => !shares.some(([, , n]) => n === name));
    const parts = await inParallel(kept, 4, (name) => {
      const mine = path.join(own, name);
      const file = name.endsWith('.mp3') && fs.existsSync(mine) ? mine : path.join(assets, name);
      if (!fs.existsSync(file)) throw new Error(`${p.name}: ${file} is missing`);
      return name.endsWith('.png') ? quantised(file, cache) : fs.readFileSync(file);
    });
    const files = [];
    let offset = 0;
    kept.forEach((name, i) => {
      files.push([name, offset, parts[i].length]);
      offset += parts[i].length;
    });
    const bytes = Buffer.concat(parts);
    const fileName = `${p.name}-${BASE_SET}.pack`;
    fs.writeFileSync(path.join(site, fileName), bytes);
    const sets = { [BASE_SET]: { file: fileName, bytes: bytes.length, files, ...(page.length ? { page } : {}) } };
    const sharp = await writeSharpSet(p, assets, cache, site);
    if (sharp) sets[SHARP_SET] = sharp;
    entries.push({ name: p.name, scenes: p.scenes, sets });
  }
  return entries;
}

const COMPRESSIBLE = /\.(html|js|wasm|json|webmanifest|css|svg|txt|pack)$/;

// NAME.br and NAME.gz beside each compressible file, where they save at least a twentieth.
function precompress(site) {
  for (const name of fs.readdirSync(site)) {
    if (!COMPRESSIBLE.test(name)) continue;
    const raw = fs.readFileSync(path.join(site, name));
    const twins = {
      br: zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } }),
      gz: zlib.gzipSync(raw, { level: 9 }),
    };
    for (const [ext, bytes] of Object.entries(twins)) {
      if (bytes.length <= raw.length * 0.95) fs.writeFileSync(path.join(site, `${name}.${ext}`), bytes);
    }
  }
}

// Adds ?v=HASH to every reference (src, href, url(), a manifest's "src") to a file of the site.
function versionReferences(text, versions) {
  const v = (name) => (versions[name] ? `${name}?v=${versions[name]}` : name);
  const old = '(?:\\?v=[0-9a-f]*)?';
  return text
    .replace(new RegExp(`\\b(src|href)="([^"?#:]+)${old}"`, 'g'), (m, attr, name) => `${attr}="${v(name)}"`)
    .replace(new RegExp(`url\\(([^)?#:'"]+)${old}\\)`, 'g'), (m, name) => `url(${v(name)})`)
    .replace(new RegExp(`"src": "([^"?#:]+)${old}"`, 'g'), (m, name) => `"src": "${v(name)}"`);
}

const unversioned = (name) => name.replace(/\?v=[0-9a-f]*$/, '');

// Gives every file of the site its version: the references to it in the pages and the manifest,
// the list in index.html (`info`: the game's files and the packages, by plain name) and the list of
// the service worker, whose fingerprint it returns. Run again on a stamped site, it stamps afresh.
function stamp(site, info) {
  // Leaves first: what a file names must have its version before the file's own is taken.
  const versions = {};
  const take = (name) => (versions[name] = shortHash(fs.readFileSync(path.join(site, name))));
  const rewrite = (name, change) => {
    const file = path.join(site, name);
    fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
  };
  for (const f of fs.readdirSync(site)) {
    if (!['index.html', 'gallery.html', 'sw.js', 'manifest.webmanifest'].includes(f)) take(f);
  }
  rewrite('manifest.webmanifest', (t) => versionReferences(t, versions));
  take('manifest.webmanifest');
  const v = (name) => `${unversioned(name)}?v=${versions[unversioned(name)]}`;
  const stamped = {
    game: { ...info.game, js: v(info.game.js), wasm: v(info.game.wasm) },
    packages: info.packages.map((p) => ({
      name: p.name, scenes: p.scenes,
      sets: Object.fromEntries(Object.entries(p.sets).map(([k, set]) => [k, {
        ...set, file: v(set.file), ...(set.page ? { page: set.page.map(([n, picture, size]) => [n, v(picture), size]) } : {}),
      }])),
    })),
  };
  for (const html of ['index.html', 'gallery.html']) rewrite(html, (t) => versionReferences(t, versions));
  rewrite('index.html', (t) => {
    const marker = /<script id="site" type="application\/json">[^<]*<\/script>/;
    if (!marker.test(t)) throw new Error('index.html has no <script id="site"> to fill');
    // "<" never appears inside: the JSON cannot close the script element early.
    return t.replace(marker, `<script id="site" type="application/json">${JSON.stringify(stamped).replace(/</g, '\\u003c')}</script>`);
  });

  // The service worker keeps every file under the URL the page asks for, and checks each by its hash.
  const kept = [['./', 'index.html'], ['gallery.html', 'gallery.html']];
  // Not the sharp packages: a plain screen never fetches them, and a sharp one's page does, through
  // the worker, which keeps them then.
  for (const f of Object.keys(versions).sort()) {
    if (!f.endsWith(`-${SHARP_SET}.pack`)) kept.push([`${f}?v=${versions[f]}`, f]);
  }
  const files = kept.map(([url, f]) => [url, sha256(fs.readFileSync(path.join(site, f)))]);
  const version = shortHash(JSON.stringify(files));
  rewrite('sw.js', (t) => {
    if (!/^const VERSION = '[^']*';$/m.test(t) || !/^const FILES = \[.*\];$/m.test(t)) {
      throw new Error('sw.js has no VERSION or FILES line to stamp');
    }
    return t.replace(/^const VERSION = '[^']*';$/m, `const VERSION = '${version}';`)
      .replace(/^const FILES = \[.*\];$/m, () => `const FILES = ${JSON.stringify(files)};`);
  });
  return version;
}

// The site's own list (index.html), by plain names: what stamp() takes.
function siteInfoOf(site) {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const info = JSON.parse(/<script id="site" type="application\/json">([^<]*)<\/script>/.exec(html)[1]);
  info.game.js = unversioned(info.game.js);
  info.game.wasm = unversioned(info.game.wasm);
  for (const p of info.packages) {
    for (const set of Object.values(p.sets)) {
      set.file = unversioned(set.file);
      if (set.page) set.page = set.page.map(([n, picture, size]) => [n, unversioned(picture), size]);
    }
  }
  return info;
}

// A site whose files were changed in place gets its versions again (the tests' "next build").
function restamp(site) {
  for (const f of fs.readdirSync(site)) if (/\.(br|gz)$/.test(f)) fs.rmSync(path.join(site, f));
  const version = stamp(site, siteInfoOf(site));
  precompress(site);
  return version;
}

async function build({ game, assets, pictures, out, quantisedDir, packagesFile }) {
  const site = path.resolve(out);
  fs.rmSync(site, { recursive: true, force: true });
  fs.mkdirSync(site, { recursive: true });
  fs.mkdirSync(quantisedDir, { recursive: true });

  const packages = await writePackages(readPackages(packagesFile), assets, pictures, quantisedDir, site);
  for (const f of ['sparklehome.js', 'sparklehome.wasm']) fs.copyFileSync(path.join(game, f), path.join(site, f));
  for (const f of fs.readdirSync(pictures).filter((n) => /^web-.*\.png$/.test(n) && !PAGE_SHARES.some(([w]) => w === n))) {
    fs.writeFileSync(path.join(site, f), await quantised(path.join(pictures, f), quantisedDir));
  }
  const page = path.join(HERE, 'page');
  for (const f of fs.readdirSync(page)) fs.copyFileSync(path.join(page, f), path.join(site, f));

  const siteInfo = {
    game: { js: 'sparklehome.js', wasm: 'sparklehome.wasm', wasmBytes: fs.statSync(path.join(site, 'sparklehome.wasm')).size },
    packages,
  };
  const version = stamp(site, siteInfo);
  precompress(site);
  return { version, packages };
}

module.exports = { parsePackages, readPackages, versionReferences, restamp, quantised, BASE_SET, SHARP_SET };

if (require.main === module) {
  const args = process.argv.slice(2);
  const opt = {};
  for (let i = 0; i < args.length; i += 2) opt[args[i].replace(/^--/, '')] = args[i + 1];
  for (const k of ['game', 'assets', 'pictures', 'out']) {
    if (!opt[k]) {
      console.error('usage: node web/site.js --game DIR --assets DIR --pictures DIR --out SITE [--quantised DIR]');
      process.exit(2);
    }
  }
  build({ ...opt, quantisedDir: opt.quantised || path.join(path.dirname(path.resolve(opt.out)), 'quantised'),
    packagesFile: path.join(HERE, 'packages.txt') }).then(
    ({ version, packages }) => console.error(`web-site: ${opt.out}, version ${version}, packages ${packages.map((p) => p.name).join(' ')}`),
    (e) => {
      console.error(`web-site: ${e.message}`);
      process.exit(1);
    });
}
