// Serves a folder (the built page) on this machine only: node web/serve.mjs [FOLDER] [PORT].
// Port 0 takes any free port. Prints the page's address once it listens. Also used by the
// browser tests and the page's benchmark, which count the bytes it sends.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.zs': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};

// Starts serving `folder` (and, for names it lacks, `extra`, a folder of test scripts) on
// 127.0.0.1:`port`. Resolves to { server, url, sent() }: sent() is the bytes served so far.
export function serve(folder, port = 0, extra = null) {
  let bytes = 0;
  const roots = [path.resolve(folder)].concat(extra ? [path.resolve(extra)] : []);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const relative = name === '/' ? 'index.html' : name.slice(1);
    for (const root of roots) {
      const file = path.resolve(root, relative);
      if (!file.startsWith(root + path.sep)) break;
      if (!fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
      const body = fs.readFileSync(file);
      bytes += body.length;
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      });
      response.end(body);
      return;
    }
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found\n');
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolve({ server, url, sent: () => bytes });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8026);
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`zentar: ${folder} holds no page: run make web first`);
    process.exit(1);
  }
  const { url } = await serve(folder, port);
  console.log(`ZENTAR's page is served at ${url} (Ctrl+C ends)`);
}
