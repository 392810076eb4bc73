// Writes a program's pages from its module, the page template, the runtime
// and the program's icon:
//   node pack.mjs PROGRAM MODULE.wasm SITE_DIR SINGLE_DIR
// SITE_DIR gets PROGRAM.html and PROGRAM.wasm beside the shared runtime
// (pf.js, and pf-test.js for the test mode; the site's index is
// lesson.mjs's), and the program's web app manifest and icons, with which a
// tablet or a Chromebook adds it to its home screen (site.mjs then writes
// the service worker that keeps the site for use offline); SINGLE_DIR gets
// PROGRAM.html with the runtime and the module inlined, a page that needs no
// other file. The runtime is web/page/'s modules joined by bundle.mjs.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { bundle } from './bundle.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [program, modulePath, siteDir, singleDir] = process.argv.slice(2);

// The programs' names before their window names them.
const kNames = { moteur: 'Moteur synchrone', generatrice: 'Génératrice synchrone' };
if (!kNames[program] || !singleDir) {
  console.error('usage: node pack.mjs moteur|generatrice MODULE.wasm SITE_DIR SINGLE_DIR');
  process.exit(2);
}

// What the home screen shows of each program, besides its name.
const kApps = {
  moteur: { short: 'Moteur', description: 'Animation du moteur synchrone triphasé' },
  generatrice: { short: 'Génératrice',
                 description: 'Animation de la génératrice synchrone triphasée' },
};
const kIconSizes = [128, 256];
const kBackground = '#303030'; // the page's

const template = fs.readFileSync(path.join(here, 'page.html'), 'utf8');
// The runtime in one function scope; the test mode's in another, run only
// with "?test" in the address, which hands it what it drives.
const pageDir = path.join(here, 'page');
const runtime = "// The page's runtime: web/page/ joined by web/pack.mjs.\n" +
                "(function () {\n'use strict';\n" + bundle(pageDir, 'loading.mjs') + '})();\n';
const testRuntime = "pfTestInstall(function () {\n'use strict';\n" + bundle(pageDir, 'test.mjs') +
                    'return install;\n}());\n';
const module = fs.readFileSync(modulePath);
const icon = fs.readFileSync(path.join(here, '..', 'packaging', 'icons', program + '-64.png'));

function page(moduleTag, runtimeTag, appTags) {
  return template.replaceAll('@TITLE@', kNames[program])
    .replace('@ICON@', 'data:image/png;base64,' + icon.toString('base64'))
    .replace('@APP@\n', () => (appTags ? appTags + '\n' : ''))
    .replace('@MODULE@', () => moduleTag)
    .replace('@RUNTIME@', () => runtimeTag);
}

// Written beside, then renamed: the two programs' packs may run at once.
function write(file, data) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const tmp = file + '.' + process.pid + '.tmp';
  fs.writeFileSync(tmp, data);
  fs.renameSync(tmp, file);
}

const iconName = (size) => `${program}-${size}.png`;
for (const size of kIconSizes)
  write(path.join(siteDir, iconName(size)),
        fs.readFileSync(path.join(here, '..', 'packaging', 'icons', iconName(size))));
const manifest = program + '.webmanifest';
write(path.join(siteDir, manifest), JSON.stringify({
  id: `./${program}.html`,
  name: kNames[program],
  short_name: kApps[program].short,
  description: kApps[program].description,
  lang: 'fr',
  start_url: `./${program}.html`,
  scope: './',
  display: 'standalone',
  background_color: kBackground,
  theme_color: kBackground,
  icons: kIconSizes.map((size) => ({ src: iconName(size), sizes: `${size}x${size}`,
                                     type: 'image/png' })),
}, null, 2) + '\n');

write(path.join(siteDir, program + '.wasm'), module);
write(path.join(siteDir, 'pf.js'), runtime);
write(path.join(siteDir, 'pf-test.js'), testRuntime);
write(path.join(siteDir, program + '.html'),
      page(`<script>window.PF_MODULE = { url: '${program}.wasm', worker: 'sw.js', name: '${program}' };</script>`,
           '<script src="pf.js"></script>',
           `<link rel="manifest" href="${manifest}">\n` +
           `<link rel="apple-touch-icon" href="${iconName(kIconSizes.at(-1))}">\n` +
           `<meta name="theme-color" content="${kBackground}">`));
write(path.join(singleDir, program + '.html'),
      page(`<script>window.PF_MODULE = { base64: '${module.toString('base64')}', name: '${program}' };</script>`,
           `<script type="text/plain" id="pf-test-source">\n${testRuntime}</script>\n` +
           `<script>\n${runtime}</script>`, ''));
