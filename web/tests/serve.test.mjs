// The page's server keeps to its folder, whatever the request's path says,
// answers only its own host names and only reads, and sends a file's
// compressed copy where the browser takes it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdir, mkdtemp, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { startServer } from '../serve.mjs';

let top;
let server;
let port;
const kPage = 'page '.repeat(100);

before(async () => {
  top = await mkdtemp(join(tmpdir(), 'pavis3-serve-'));
  const site = join(top, 'site');
  await mkdir(site);
  await mkdir(join(top, 'site2'));
  await mkdir(join(site, 'folder'));
  await writeFile(join(site, 'index.html'), kPage);
  await writeFile(join(site, 'index.html.br'), brotliCompressSync(kPage));
  await writeFile(join(site, 'index.html.gz'), gzipSync(kPage));
  await writeFile(join(site, 'plain.js'), 'js');
  await writeFile(join(top, 'site2', 'secret.txt'), 'secret');
  await symlink(join(top, 'site2', 'secret.txt'), join(site, 'out.txt'));
  await symlink(join(site, 'plain.js'), join(site, 'in.js'));
  server = await startServer(site);
  port = server.address().port;
});

after(async () => {
  server?.close();
  if (top) await rm(top, { recursive: true, force: true });
});

// One request as a browser (or anything else) might send it.
function ask(path, { method = 'GET', host = `127.0.0.1:${port}`, headers = {} } = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers: { host, ...headers } }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('requests are answered from the folder and from nowhere else', async () => {
  const cases = [
    ['/', 200],
    ['/index.html', 200],
    ['/in.js', 200],
    ['/missing.html', 404],
    ['/folder', 404],
    ['/out.txt', 404],
    ['/..%2Fsite2/secret.txt', 403],
    ['/%2E%2E%2F%2E%2E%2Fetc/passwd', 403],
    ['/%E0%A4%A', 400],
    ['/index.html%00', 400],
  ];
  for (const [path, status] of cases) {
    const response = await ask(path);
    assert.equal(response.status, status, path);
    assert.equal(response.headers['x-content-type-options'], 'nosniff', path);
  }
});

test('only reads, and only for its own host names', async () => {
  const cases = [
    [{ method: 'HEAD' }, 200],
    [{ method: 'POST' }, 405],
    [{ method: 'PUT' }, 405],
    [{ method: 'DELETE' }, 405],
    [{ method: 'OPTIONS' }, 405],
    [{ host: `localhost:${port}` }, 200],
    [{ host: 'attacker.example' }, 421],
    [{ host: `attacker.example:${port}` }, 421],
    [{ host: '127.0.0.1' }, 421],
  ];
  for (const [options, status] of cases) {
    const response = await ask('/index.html', options);
    assert.equal(response.status, status, JSON.stringify(options));
    if (status === 405) assert.equal(response.headers.allow, 'GET, HEAD');
  }
  assert.equal((await ask('/index.html', { method: 'HEAD' })).body.length, 0);
});

test('a compressed copy goes where the browser takes it, and an unchanged file is not sent again', async () => {
  const cases = [
    ['br, gzip', 'br', brotliDecompressSync],
    ['gzip;q=1.0', 'gzip', gunzipSync],
    ['', undefined, (b) => b],
  ];
  for (const [accepted, encoding, decode] of cases) {
    const response = await ask('/index.html', { headers: { 'accept-encoding': accepted } });
    assert.equal(response.headers['content-encoding'], encoding, accepted);
    assert.equal(decode(response.body).toString(), kPage, accepted);
    assert.equal(response.headers.vary, 'Accept-Encoding');
    assert.equal(response.headers['cache-control'], 'no-cache');
    assert.match(response.headers['content-security-policy'], /script-src 'self' 'wasm-unsafe-eval'/);
    const again = await ask('/index.html', { headers: { 'accept-encoding': accepted, 'if-none-match': response.headers.etag } });
    assert.equal(again.status, 304, accepted);
  }
  const plain = await ask('/plain.js', { headers: { 'accept-encoding': 'br, gzip' } });
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.toString(), 'js');
});
