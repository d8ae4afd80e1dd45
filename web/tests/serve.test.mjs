// The page's server keeps to its folder, whatever the request's path says.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../serve.mjs';

let top;
let server;
let base;

before(async () => {
  top = await mkdtemp(join(tmpdir(), 'pavis3-serve-'));
  await mkdir(join(top, 'site'));
  await mkdir(join(top, 'site2'));
  await writeFile(join(top, 'site', 'index.html'), 'page');
  await writeFile(join(top, 'site2', 'secret.txt'), 'secret');
  server = await startServer(join(top, 'site'));
  base = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
  server?.close();
  if (top) await rm(top, { recursive: true, force: true });
});

test('requests are answered from the folder and from nowhere else', async () => {
  const cases = [
    ['/', 200],
    ['/index.html', 200],
    ['/missing.html', 404],
    ['/..%2Fsite2/secret.txt', 403],
    ['/%2E%2E%2F%2E%2E%2Fetc/passwd', 403],
    ['/%E0%A4%A', 400],
  ];
  for (const [path, status] of cases) {
    const response = await fetch(base + path);
    assert.equal(response.status, status, path);
    if (status === 200) assert.equal(await response.text(), 'page');
  }
});
