// A static server for the site folder, on this machine only:
//   node serve.mjs DIR [PORT]
// serves DIR at http://127.0.0.1:PORT/ (8000, or the next free port).
// Any static host does as well: the pages need no particular headers.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                 '.wasm': 'application/wasm', '.png': 'image/png',
                 '.webmanifest': 'application/manifest+json' };

// Serves `dir` on 127.0.0.1 from `port` up (0: any free port); resolves to
// {server, url, requests} once listening. `requests` lists the paths asked.
export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const requests = [];
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    requests.push(name);
    const file = path.join(root, path.normalize(name.endsWith('/') ? name + 'index.html' : name));
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile() || !file.startsWith(root + path.sep)) {
        res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Introuvable\n');
        return;
      }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': stat.size });
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    const listen = (p) => {
      server.once('error', (e) => {
        if (e.code === 'EADDRINUSE' && port && p < port + 20) listen(p + 1);
        else reject(e);
      });
      server.listen(p, '127.0.0.1', () => resolve({
        server, requests, url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((r) => server.close(r)),
      }));
    };
    listen(port);
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve(dir, Number(port) || 8000);
  console.log(`Serving ${dir} at ${url} (Ctrl+C to stop):`);
  console.log(`  ${url} (the lesson page)`);
  console.log(`  ${url}moteur.html`);
  console.log(`  ${url}generatrice.html`);
}
