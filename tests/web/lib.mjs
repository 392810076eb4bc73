// What the browser tests share: the static server of web/serve.mjs, the
// browser engine the tests run in (PF_ENGINE: chromium, firefox or webkit,
// from the table of engines.mjs), PNG decoding, and the native headless
// runners as the reference, with the check of a page against them.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';

import { serve } from '../../web/serve.mjs';
import { engines } from './engines.mjs';

export { serve };

export const top = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const webBuild = path.resolve(top, process.env.PF_WEB_BUILD || 'build-web');
export const nativeBuild = path.resolve(top, process.env.PF_NATIVE_BUILD || 'build');
const run = promisify(execFile);

// The engine of this run. Its browser has newPage(options) and
// newContext(options) with playwright's options (viewport,
// deviceScaleFactor, hasTouch); its pages goto, evaluate, waitForFunction,
// title, locator, mouse.click, touchscreen.tap, screenshot,
// setViewportSize and close as playwright's do. In Chromium they are
// playwright's own, with all the rest of its API (`engine.playwright`).
export const engine = engines[process.env.PF_ENGINE || 'chromium'];
if (!engine) throw new Error(`PF_ENGINE: no engine ${process.env.PF_ENGINE}`);

export function launch() {
  return engine.launch();
}

// Why this engine cannot show something a test needs, or false when it can:
// 'touch', a device pixel 'ratio' N, a 'pointer' on targets N CSS pixels
// wide (under 1, only a pointer on fractions of a CSS pixel reaches each),
// a window N CSS pixels 'wide', or 'playwright' (request routing, Chromium's own protocol). For the `skip`
// option of node:test.
export function cannot(need, ratio) {
  if (need === 'touch' && !engine.touch) return `${engine.name}'s driver delivers no touch events`;
  if (need === 'ratio' && engine.ratios === 'whole' && !Number.isInteger(ratio))
    return `${engine.name} here has whole device pixel ratios only`;
  if (need === 'pointer' && engine.wholePointer && ratio < 1)
    return `${engine.name}'s pointer lands on whole CSS pixels only`;
  if (need === 'wide' && ratio < (engine.narrowest || 0))
    return `${engine.name}'s window is never narrower than ${engine.narrowest} CSS pixels`;
  if (need === 'playwright' && !engine.playwright) return `needs playwright's Chromium`;
  return false;
}

// The console errors and uncaught errors of `page` since it was watched
// (playwright) or since its document started (the other engines).
const watched = new WeakMap();
function watch(page) {
  if (!engine.playwright || watched.has(page)) return;
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('framenavigated', (f) => { if (f === page.mainFrame()) errors.length = 0; });
  watched.set(page, errors);
}
export async function errorsOf(page) {
  return engine.playwright ? (watched.get(page) || []).slice() : page.errors();
}

// A touch held `ms` milliseconds at the CSS point `at`.
export async function longPress(page, at, ms = 700) {
  if (!engine.playwright) return page.touchscreen.hold(at.x, at.y, ms);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A screenshot of the viewport in device pixels, as PNG.
export function screenshot(page) {
  return engine.playwright ? page.screenshot({ scale: 'device' }) : page.screenshot();
}

// A PNG file's pixels as {width, height, rgb}, 3 bytes a pixel.
export function decodePng(buffer) {
  const { width, height, data } = PNG.sync.read(buffer);
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < data.length; i += 4, j += 3) data.copy(rgb, j, i, i + 3);
  return { width, height, rgb };
}

// Runs PROGRAM's native runner in a folder of its own, on a scenario or on
// the arguments `scenario` lists; returns the files it wrote, by name.
export async function runner(program, scenario) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-web-'));
  try {
    await run(path.join(nativeBuild, 'runner', program + '-runner'),
              Array.isArray(scenario) ? scenario : ['-e', scenario],
              { cwd: dir, maxBuffer: 1 << 26 });
    const files = {};
    for (const f of fs.readdirSync(dir)) files[f] = fs.readFileSync(path.join(dir, f));
    return files;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The native runner's final picture of `scenario` for `program`.
export async function nativePicture(program, scenario) {
  return decodePng((await runner(program, scenario + '; snapshot out.png'))['out.png']);
}

// A picture the page gave as {width, height, rgb: base64}.
export function fromPage(p) {
  return { width: p.width, height: p.height, rgb: Buffer.from(p.rgb, 'base64') };
}

// null when equal, else where the first difference is.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `size ${a.width}x${a.height} against ${b.width}x${b.height}`;
  const i = a.rgb.compare(b.rgb) === 0 ? -1 : a.rgb.findIndex((v, k) => v !== b.rgb[k]);
  if (i < 0) return null;
  const p = Math.floor(i / 3);
  let n = 0;
  for (let k = 0; k < a.rgb.length; k += 3)
    if (a.rgb[k] !== b.rgb[k] || a.rgb[k + 1] !== b.rgb[k + 1] || a.rgb[k + 2] !== b.rgb[k + 2]) n++;
  return `${n} pixels differ, the first at (${p % a.width}, ${Math.floor(p / a.width)})`;
}

// Opens a program's page in test mode; resolves once the program waits,
// having logged no error.
export async function openTest(page, url) {
  watch(page);
  // "test" joins the address's query, before a link's fragment.
  const [address, fragment] = url.split(/(?=#)/);
  await page.goto(address + (address.includes('?') ? '&' : '?') + 'test' + (fragment || ''));
  await page.waitForFunction(() => window.pfTest || window.pfStats?.state === 'failed');
  // A module that failed to load or link never gets ready: fail at once.
  const ready = await page.evaluate(() => Promise.race([
    window.pfTest.ready.then(() => 'ready'),
    new Promise((done) => {
      const look = () => window.pfStats?.state === 'failed' ? done('failed') : setTimeout(look, 50);
      look();
    }),
  ]));
  if (ready !== 'ready') throw new Error(`${url}: the program failed to start`);
  const errors = await errorsOf(page);
  if (errors.length) throw new Error(`${url} logged: ${errors.join('\n')}`);
}

export function play(page, scenario) {
  return page.evaluate((s) => window.pfTest.run(s), scenario);
}

// The page against the runner: opens `program`'s page of `site` in test
// mode, plays the commands `start`, then `act(page)`, then `end`, and asserts
// that the picture is the native runner's for `start`, `commands` and `end`.
export async function againstRunner(site, page, program, { start, act, commands, end }, what) {
  await openTest(page, `${site.server.url}${program}.html`);
  await play(page, start);
  await act(page);
  await play(page, end + '; snapshot s');
  const picture = fromPage(await page.evaluate(() => window.pfTest.snapshot('s')));
  const native = await nativePicture(program, `${start}; ${commands}; ${end}`);
  assert.equal(difference(picture, native), null, what);
}

// Runs `body(page, context)` on a page of a browser context of its own,
// made with playwright's `options`, and closes the context whatever happens.
export async function withPage(browser, options, body) {
  const context = await browser.newContext(options);
  try {
    await body(await context.newPage(), context);
  } finally {
    await context.close();
  }
}

// The site folder served on localhost and one browser for a test file:
// started before its tests, closed after them.
export function siteAndBrowser() {
  const site = {};
  before(async () => {
    site.server = await serve(path.join(webBuild, 'site'));
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}
