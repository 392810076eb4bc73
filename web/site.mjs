// Writes the site's service worker once every other file of the site is in
// place:
//   node site.mjs SITE_DIR
// SITE_DIR/sw.js is web/sw.js with the list of the folder's files, each with
// its SHA-256, and a version that changes whenever any of them does.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node site.mjs SITE_DIR');
  process.exit(2);
}

const kWorker = 'sw.js';
// The files of the site: all but the worker itself and what is being
// written (temporary files start with a dot or end in .tmp).
const names = fs.readdirSync(siteDir, { withFileTypes: true })
  .filter((e) => e.isFile() && e.name !== kWorker && !e.name.startsWith('.') &&
                 !e.name.endsWith('.tmp'))
  .map((e) => e.name).sort();
if (!names.includes('index.html')) throw new Error(`${siteDir} holds no site`);

const files = names.map((name) => {
  const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(siteDir, name)));
  return [name, 'sha256-' + digest.digest('base64')];
});
const version = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);

const template = fs.readFileSync(path.join(here, kWorker), 'utf8');
const worker = template.replace("'@VERSION@'", () => JSON.stringify(version))
  .replace('@FILES@', () => '[\n' + files.map((f) => '  ' + JSON.stringify(f)).join(',\n') + '\n]');
const target = path.join(siteDir, kWorker);
const tmp = target + '.' + process.pid + '.tmp';
fs.writeFileSync(tmp, worker);
fs.renameSync(tmp, target);
