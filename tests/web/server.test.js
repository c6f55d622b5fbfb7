// The static server of ./play --web: the site folder and nothing outside it, with the MIME types
// a browser insists on.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { serve } = require('./server');

let server, port, root;
before(async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'sparkle-server-'));
  root = path.join(top, 'site');
  fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(top, 'secret.txt'), 'outside');
  for (const f of ['index.html', 'a.wasm', 'a.js', 'manifest.webmanifest', 'a.data', 'sub/index.html']) {
    fs.writeFileSync(path.join(root, f), f);
  }
  server = await serve(root, { port: 0 });
  port = server.address().port;
});
after(() => server.close());

// A raw request: the path goes out exactly as written, not normalised by a URL parser.
function get(rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: rawPath, method }, (res) => {
      let body = '';
      res.on('data', (c) => body += c);
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('it listens on the loopback address only', () => {
  assert.equal(server.address().address, '127.0.0.1');
});

test('files come with the types browsers need', async () => {
  for (const [p, type, body] of [
    ['/', 'text/html; charset=utf-8', 'index.html'],
    ['/?seed=1&autoplay=all', 'text/html; charset=utf-8', 'index.html'],
    ['/a.wasm', 'application/wasm', 'a.wasm'],
    ['/a.js', 'text/javascript; charset=utf-8', 'a.js'],
    ['/manifest.webmanifest', 'application/manifest+json', 'manifest.webmanifest'],
    ['/a.data', 'application/octet-stream', 'a.data'],
    ['/sub/', 'text/html; charset=utf-8', 'sub/index.html'],
  ]) {
    const r = await get(p);
    assert.deepEqual([r.status, r.type, r.body], [200, type, body], p);
  }
});

test('nothing outside the site folder is served', async () => {
  for (const p of ['/../secret.txt', '/%2e%2e/secret.txt', '/sub/../../secret.txt', '/%2e%2e%2fsecret.txt',
    '/..%5csecret.txt', '/%00', '/%E0%A4%A', '/missing.js', '/sub']) {
    const r = await get(p);
    assert.equal(r.status, 404, p);
    assert.ok(!r.body.includes('outside'), p);
  }
});

test('only GET and HEAD are answered', async () => {
  assert.equal((await get('/', 'HEAD')).status, 200);
  assert.equal((await get('/', 'POST')).status, 405);
  assert.equal((await get('/', 'PUT')).status, 405);
});
