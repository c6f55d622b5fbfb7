// A small static file server for the web site: serves one folder and nothing outside it, on the
// loopback address unless told otherwise, with the MIME types the browser insists on (.wasm must
// be application/wasm to stream-compile). Used by `./play --web`, the browser tests and the bench.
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
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      // Revalidate every time: a new build must reach the page (the service worker keeps its own copy).
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(file).pipe(res);
    done(200);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve, resolveInside, TYPES };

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
