// Serves the built page from one folder on 127.0.0.1 only, with the usual
// MIME types. `node serve.mjs FOLDER [PORT]`; port 0 picks a free one. The
// tests import startServer.
//
// Only GET and HEAD, only for its own host names (a page elsewhere that
// points its own name at 127.0.0.1 gets nothing), only regular files inside
// the folder, symbolic links followed only as far as they stay inside. A
// file's .br or .gz beside it goes instead where the browser takes it.
// Files stream; each answer has an ETag to be asked again with, and every
// file is checked again at each load, as the page's names never change.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream/promises';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};
// The encodings kept beside a file, the better first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];
const kHostNames = ['127.0.0.1', 'localhost', '[::1]'];
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "img-src 'self' blob:; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
const kCommonHeaders = {
  'X-Content-Type-Options': 'nosniff',
  'Content-Security-Policy': kPolicy,
  'Referrer-Policy': 'no-referrer',
};

// The path of a request inside `root`, or an HTTP status for why not.
function requestedFile(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return 400;  // a malformed escape
  }
  if (path.includes('\0')) return 400;
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  // Inside the folder itself: a sibling whose name begins with the
  // folder's (site2 beside site) is outside it.
  return isInside(root, file) ? file : 403;
}

function isInside(root, file) {
  return file === root || file.startsWith(root + sep);
}

// A regular file, where it really lies inside the folder; null otherwise.
async function regularFile(realRoot, file) {
  try {
    const real = await realpath(file);
    if (!isInside(realRoot, real)) return null;
    const info = await stat(real);
    return info.isFile() ? { path: real, info } : null;
  } catch {
    return null;
  }
}

// The file to send for what the browser accepts: a compressed one beside
// it, or the file itself.
async function chooseVariant(realRoot, found, accepted) {
  const accepts = new Set(String(accepted ?? '').split(',').map((part) => part.split(';')[0].trim()));
  for (const [encoding, suffix] of kEncodings) {
    if (!accepts.has(encoding)) continue;
    const packed = await regularFile(realRoot, found.path + suffix);
    if (packed) return { ...packed, encoding };
  }
  return { ...found, encoding: null };
}

function hostIsOurs(host, port) {
  return kHostNames.some((name) => host === `${name}:${port}` || (port === 80 && host === name));
}

export function startServer(folder, port = 0) {
  const root = resolve(folder);
  let realRoot = null;
  const server = createServer(async (request, response) => {
    const refuse = (status, headers = {}) => response.writeHead(status, { ...kCommonHeaders, ...headers }).end();
    if (!hostIsOurs(request.headers.host, server.address().port)) return refuse(421);
    if (request.method !== 'GET' && request.method !== 'HEAD') return refuse(405, { Allow: 'GET, HEAD' });
    const file = requestedFile(root, request.url);
    if (typeof file === 'number') return refuse(file);
    realRoot ??= await realpath(root);
    const found = await regularFile(realRoot, file);
    if (!found) return refuse(404);
    const variant = await chooseVariant(realRoot, found, request.headers['accept-encoding']);
    const tag = `"${variant.info.size.toString(16)}-${Math.floor(variant.info.mtimeMs).toString(16)}${variant.encoding ? `-${variant.encoding}` : ''}"`;
    const headers = {
      ...kCommonHeaders,
      'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
      'Last-Modified': new Date(variant.info.mtimeMs).toUTCString(),
    };
    if (variant.encoding) headers['Content-Encoding'] = variant.encoding;
    if (request.headers['if-none-match'] === tag) return refuse(304, headers);
    response.writeHead(200, { ...headers, 'Content-Length': variant.info.size });
    if (request.method === 'HEAD') return response.end();
    try {
      await pipeline(createReadStream(variant.path), response);
    } catch {
      response.destroy();  // the file went away, or the browser did
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = '.', port = '8316'] = process.argv.slice(2);
  const server = await startServer(folder, Number(port));
  console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/`);
}
