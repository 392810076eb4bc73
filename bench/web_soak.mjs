// The golden scenes played over and over by the pages' test mode, for a
// long run by hand in one engine (PF_ENGINE, WebKit by default):
//   PF_ENGINE=webkit node bench/web_soak.mjs MINUTES one|many [SITE_DIR]
// "one": one page, each scene opened in it afresh as the picture tests do;
// "many": four pages side by side, a new one for each scene. Every picture
// is compared with the native runner's; a page that fails says why (its
// console errors). SITE_DIR is build-web/site by default (any site folder
// built by web/pack.mjs, e.g. an older one to compare). Prints one line a
// failure and a summary; exits 1 when anything failed. WebKit runs as in the
// tests, its JavaScriptCore compiling on the page's thread; with
// JSC_useConcurrentJIT=true it compiles on its helper threads as a browser
// does, and shows the engine's fault (tests/web/engines.mjs).
import fs from 'node:fs';
import path from 'node:path';
import { difference, errorsOf, fromPage, launch, nativePicture, openTest, play, serve, top,
         webBuild } from '../tests/web/lib.mjs';

process.env.PF_ENGINE ||= 'webkit';
const minutes = Number(process.argv[2]);
const mode = process.argv[3];
const siteDir = path.resolve(process.argv[4] || path.join(webBuild, 'site'));
if (!(minutes > 0) || !['one', 'many'].includes(mode)) {
  console.error('usage: PF_ENGINE=webkit node bench/web_soak.mjs MINUTES one|many [SITE_DIR]');
  process.exit(2);
}

const scenes = fs.readFileSync(path.join(top, 'tests/golden/scenes.tsv'), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
const native = new Map();
for (const [name, program, scenario] of scenes)
  native.set(name, await nativePicture(program, scenario));

const server = await serve(siteDir);
const browser = await launch();
const end = Date.now() + minutes * 60000;
const counts = { scenes: 0, failed: 0, pages: 0 };

// One scene in `page`: null when its picture is the runner's, else why not.
async function scene(page, [name, program, scenario]) {
  try {
    await openTest(page, `${server.url}${program}.html`);
    await play(page, scenario + '; snapshot s');
    const picture = fromPage(await page.evaluate(() => window.pfTest.snapshot('s')));
    return difference(picture, native.get(name));
  } catch (e) {
    let errors = [];
    try {
      errors = await errorsOf(page);
    } catch {}
    const state = await page.evaluate(() => [window.pfStats?.state,
      document.getElementById('pf-message')?.textContent]).catch(() => null);
    return `${String(e.message || e).slice(0, 300)} | state ${JSON.stringify(state)} | ` +
           `errors ${JSON.stringify(errors).slice(0, 2000)}`;
  }
}

function record(name, why) {
  counts.scenes++;
  if (why === null) return;
  counts.failed++;
  console.log(`${new Date().toISOString()} ${name}: ${why}`);
}

// A new page, or null with why for the scene NAME when the browser gives
// none (its driver lost the session): the run goes on.
async function newPage(name) {
  try {
    const page = await browser.newPage();
    counts.pages++;
    return page;
  } catch (e) {
    record(name, `no page: ${String(e.message || e).slice(0, 300)}`);
    return null;
  }
}

async function worker(newEach) {
  let page = null;
  for (let i = 0; Date.now() < end; i++) {
    const s = scenes[i % scenes.length];
    if (page && newEach && i > 0) {
      await page.close();
      page = null;
    }
    page ??= await newPage(s[0]);
    if (page) record(s[0], await scene(page, s));
  }
  await page?.close();
}

const started = Date.now();
await Promise.all(mode === 'one' ? [worker(false)] : [0, 1, 2, 3].map(() => worker(true)));
await browser.close();
await server.close();
console.log(`${process.env.PF_ENGINE} ${mode}: ${counts.scenes} scenes in ${counts.pages} pages, ` +
            `${((Date.now() - started) / 60000).toFixed(1)} min, ${counts.failed} failed (${siteDir})`);
process.exit(counts.failed ? 1 : 0);
