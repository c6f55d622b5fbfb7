// The static server of ./play --web: the site folder and nothing outside it, with the MIME types
// a browser insists on, the build's precompressed twins and a real host's cache lifetimes.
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
  for (const f of ['index.html', 'a.wasm', 'a.js', 'manifest.webmanifest', 'a.data', 'sub/index.html',
    'a.js.br', 'a.js.gz', 'index.html.gz']) {
    fs.writeFileSync(path.join(root, f), f);
  }
  server = await serve(root, { port: 0 });
  port = server.address().port;
});
after(() => server.close());

// A raw request: the path goes out exactly as written, not normalised by a URL parser, and the
// body comes back as sent (never decoded).
function get(rawPath, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: rawPath, method, headers }, (res) => {
      let body = '';
      res.on('data', (c) => body += c);
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body, headers: res.headers }));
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

test('a compressed twin goes out as it is when the browser takes its encoding, brotli first', async () => {
  for (const [accept, body, encoding] of [
    ['gzip, deflate, br', 'a.js.br', 'br'],
    ['br;q=1.0, gzip;q=0.8', 'a.js.br', 'br'],
    ['gzip', 'a.js.gz', 'gzip'],
    ['br;q=0, gzip', 'a.js.gz', 'gzip'],
    ['identity', 'a.js', undefined],
    [undefined, 'a.js', undefined],
  ]) {
    const r = await get('/a.js', 'GET', accept === undefined ? {} : { 'Accept-Encoding': accept });
    assert.deepEqual([r.body, r.headers['content-encoding'], r.type], [body, encoding, 'text/javascript; charset=utf-8'], String(accept));
    assert.equal(Number(r.headers['content-length']), body.length, String(accept));
    assert.equal(r.headers.vary, 'Accept-Encoding');
  }
  // A file without twins is sent plain whatever the browser takes.
  const plain = await get('/a.wasm', 'GET', { 'Accept-Encoding': 'br, gzip' });
  assert.deepEqual([plain.body, plain.headers['content-encoding']], ['a.wasm', undefined]);
});

test('a file named with its version is kept a year, anything else is checked every time', async () => {
  for (const [p, cache] of [
    ['/a.js?v=0123abcd', 'public, max-age=31536000, immutable'],
    ['/a.wasm?x=1&v=ff00', 'public, max-age=31536000, immutable'],
    ['/a.js', 'no-cache'],
    ['/a.js?v=', 'no-cache'],
    ['/a.js?v=notahash', 'no-cache'],
    ['/', 'no-cache'],
    ['/?seed=1', 'no-cache'],
  ]) {
    const r = await get(p);
    assert.equal(r.status, 200, p);
    assert.equal(r.headers['cache-control'], cache, p);
  }
});

test('a file the browser still has is answered 304 with no body, a changed one in full', async () => {
  const first = await get('/index.html', 'GET', { 'Accept-Encoding': 'gzip' });
  assert.ok(first.headers.etag, 'no ETag');
  const again = await get('/index.html', 'GET', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.deepEqual([again.status, again.body, again.headers.etag], [304, '', first.headers.etag]);
  // The plain file and its twin are different bodies, so they have different tags.
  const plain = await get('/index.html');
  assert.notEqual(plain.headers.etag, first.headers.etag);
  fs.writeFileSync(path.join(root, 'index.html'), 'index.html, a new build');
  const changed = await get('/index.html', 'GET', { 'If-None-Match': plain.headers.etag });
  assert.deepEqual([changed.status, changed.body], [200, 'index.html, a new build']);
});
