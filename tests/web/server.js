// A small static file server for the web site: serves one folder and nothing outside it, on the
// loopback address unless told otherwise, with the MIME types the browser insists on (.wasm must
// be application/wasm to stream-compile), the build's precompressed twins and the cache lifetimes
// a real host gives the site (web/README.md). Used by `./play --web`, the browser tests and the bench.
//
//   node tests/web/server.js DIR [--port N] [--host ADDR]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.mp3': 'audio/mpeg',
};

// The file a request names inside root, or null when it names nothing there. Decoding first and
// resolving after means "%2e%2e/" and "..\\" cannot climb out of root.
function resolveInside(root, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (rel.includes('\0')) return null;
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + rel));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

// A file named with its version (NAME?v=HASH, as the site build names every file but the page)
// never changes: a year, and no revalidation. Anything else is checked every time, so a new build
// reaches the page (the service worker keeps its own copy for offline).
function cacheControl(url) {
  return /[?&]v=[0-9a-f]+(&|$)/.test(url) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

// The precompressed twin (FILE.br, FILE.gz) that the Accept-Encoding header allows, brotli first.
function encodedTwin(file, accept) {
  const taken = new Set();
  for (const part of (accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';').map((x) => x.trim());
    const q = params.find((p) => p.startsWith('q='));
    if (name && (!q || Number(q.slice(2)) > 0)) taken.add(name);
  }
  const takes = (name) => taken.has(name);
  for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!takes(encoding)) continue;
    try {
      const st = fs.statSync(file + ext);
      if (st.isFile()) return { encoding, file: file + ext, size: st.size };
    } catch {}
  }
  return null;
}

// Starts serving root; resolves to the http.Server once it listens (port 0 picks a free one).
// extra maps URL paths to files outside root (the tests' input scripts), served as if there.
function serve(root, { port = 8080, host = '127.0.0.1', log = null, extra = {} } = {}) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const done = (status, note) => {
      if (log) log(`${status} ${req.method} ${req.url}${note ? ' ' + note : ''}`);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return done(405);
    }
    const file = extra[req.url.split('?')[0]] || resolveInside(root, req.url);
    let stat = null;
    try {
      if (file) stat = fs.statSync(file);
    } catch {}
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return done(404);
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': cacheControl(req.url),
      'X-Content-Type-Options': 'nosniff',
      Vary: 'Accept-Encoding',
    };
    // The build's .br or .gz twin when the browser takes it: sent as it is, never compressed here.
    let body = file, size = stat.size;
    const twin = encodedTwin(file, req.headers['accept-encoding']);
    if (twin) {
      headers['Content-Encoding'] = twin.encoding;
      body = twin.file;
      size = twin.size;
    }
    headers['Content-Length'] = size;
    headers.ETag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${twin ? '-' + twin.encoding : ''}"`;
    if (req.headers['if-none-match'] === headers.ETag) {
      res.writeHead(304, { ETag: headers.ETag, 'Cache-Control': headers['Cache-Control'], Vary: headers.Vary }).end();
      return done(304);
    }
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(body).pipe(res);
    done(200);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

// Ends a server at once, the browser's kept-alive connections too; resolves once it is closed.
function shutDown(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

module.exports = { serve, shutDown, resolveInside, cacheControl, encodedTwin, TYPES };

if (require.main === module) {
  const args = process.argv.slice(2);
  let dir = null, port = 8080, host = '127.0.0.1';
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--host') host = args[++i];
    else if (!dir) dir = args[i];
  }
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535 || !fs.existsSync(dir)) {
    console.error('usage: node server.js DIR [--port N] [--host ADDR]');
    process.exit(2);
  }
  serve(dir, { port, host }).then(
    (s) => {
      const a = s.address();
      const shown = a.family === 'IPv6' ? `[${a.address}]` : a.address;
      console.log(`serving ${path.resolve(dir)} on http://${shown}:${a.port}/ (Ctrl-C stops it)`);
    },
    (e) => {
      console.error(`server: ${e.message}`);
      process.exit(1);
    });
  process.on('SIGINT', () => process.exit(0));
  process.on('SIGTERM', () => process.exit(0));
}
