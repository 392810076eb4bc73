// The site installed like an app, in Chromium (the browser of Chromebooks):
// each program's manifest meets the browser's criteria for installing, icons
// found; the service worker keeps the whole site, so that the programs open
// again with the server gone; a new version of the site replaces the kept
// one whole once the old one's pages are closed, and a site caught halfway
// through an upload leaves the kept version as it was.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { cannot, launch, serve, siteAndBrowser, top, webBuild, withPage } from './lib.mjs';

const site = siteAndBrowser();
const kPrograms = [['moteur', 'Moteur synchrone', 'Moteur'],
                   ['generatrice', 'Génératrice synchrone', 'Génératrice']];

// A page of a browser with a profile of its own, as a student's is: a
// private window offers no installing.
async function withProfile(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.PF_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
  try {
    await body(context.pages()[0] || await context.newPage());
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Resolves once the program of the page has ticked a few times.
function running(page) {
  return page.waitForFunction(() => window.pfStats?.state === 'running' &&
                                    window.pfStats.ticks > 5, null, { timeout: 20000 });
}

// The install criteria and the offline network are Chromium's own protocol.
describe('installing', { skip: cannot('playwright') }, () => {
  for (const [program, name, shortName] of kPrograms) {
    test(`${program}: the manifest meets the criteria for installing`, async () => {
      await withProfile(async (page) => {
        await page.goto(`${site.server.url}${program}.html`);
        await running(page);
        const cdp = await page.context().newCDPSession(page);
        const manifest = await cdp.send('Page.getAppManifest');
        assert.equal(manifest.url, `${site.server.url}${program}.webmanifest`);
        assert.deepEqual(manifest.errors, []);
        const data = JSON.parse(manifest.data);
        assert.equal(data.name, name);
        assert.equal(data.short_name, shortName);
        assert.equal(data.lang, 'fr');
        assert.equal(data.display, 'standalone');
        assert.equal(new URL(data.start_url, manifest.url).href, `${site.server.url}${program}.html`);
        // The icons are the program's own, as the site serves them.
        for (const icon of data.icons) {
          const served = await page.evaluate((src) => fetch(src).then(async (r) =>
            [r.status, r.headers.get('content-type'), (await r.arrayBuffer()).byteLength]), icon.src);
          const size = icon.sizes.split('x')[0];
          const file = path.join(top, 'packaging', 'icons', `${program}-${size}.png`);
          assert.deepEqual(served, [200, 'image/png', fs.statSync(file).size], icon.src);
        }
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
      });
    });
  }

  test('the test mode and the single file register no worker', async () => {
    await withPage(site.browser, {}, async (page) => {
      await page.goto(`${site.server.url}moteur.html?test`);
      await page.waitForFunction(() => window.pfTest);
      await page.evaluate(() => window.pfTest.ready);
      await page.waitForLoadState('load');
      assert.equal(await page.evaluate(() =>
        navigator.serviceWorker.getRegistrations().then((r) => r.length)), 0);
    });
    const single = fs.readFileSync(path.join(webBuild, 'single', 'moteur.html'), 'utf8');
    assert.ok(!single.includes('manifest') && !single.includes('worker:'),
              'the single file names a manifest or a worker');
  });
});

// A copy of the site in a folder of a served tree, as on a class page: the
// probe page beside it, outside the worker's scope, looks at the worker and
// the caches without being served by it.
async function servedCopy() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-offline-'));
  fs.cpSync(path.join(webBuild, 'site'), path.join(root, 'classe'), { recursive: true });
  fs.writeFileSync(path.join(root, 'probe.html'), '<!DOCTYPE html><title>probe</title>');
  const server = await serve(root);
  return { root, server, dir: path.join(root, 'classe'), url: server.url + 'classe/' };
}

// The state of the site's worker and caches, seen from the probe page.
function workerState(probe, scope) {
  return probe.evaluate(async (scope) => {
    const r = await navigator.serviceWorker.getRegistration(scope);
    return {
      active: r?.active?.state ?? null,
      waiting: r?.waiting?.state ?? null,
      installing: r?.installing?.state ?? null,
      caches: (await caches.keys()).sort(),
    };
  }, scope);
}

async function waitFor(probe, scope, wanted, what) {
  let state;
  for (let i = 0; i < 200; i++) {
    state = await workerState(probe, scope);
    if (wanted(state)) return state;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`${what}: the worker stays ${JSON.stringify(state)}`);
}

// A new version of the copy: pf.js changed, then the worker written again
// over every file, as the build does.
function newVersion(dir, mark) {
  fs.appendFileSync(path.join(dir, 'pf.js'), `\n// ${mark}\n`);
  execFileSync(process.execPath, [path.join(top, 'web', 'site.mjs'), dir]);
  return /const kVersion = "([0-9a-f]+)";/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
}

const servedPf = (page) => page.evaluate(() => fetch('pf.js').then((r) => r.text()));

describe('offline', { concurrency: 1, skip: cannot('playwright') }, () => {
  let copy, browser;
  before(async () => {
    copy = await servedCopy();
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await copy?.server.close();
    if (copy) fs.rmSync(copy.root, { recursive: true, force: true });
  });

  test('the programs open again with the network cut, and a new version replaces the kept one whole',
       async () => {
    const context = await browser.newContext();
    const probe = await context.newPage();
    await probe.goto(copy.server.url + 'probe.html');
    const scope = copy.url;
    const version1 = /const kVersion = "([0-9a-f]+)";/.exec(
      fs.readFileSync(path.join(copy.dir, 'sw.js'), 'utf8'))[1];

    // The first visit keeps the whole site, in one cache of its version.
    let page = await context.newPage();
    await page.goto(copy.url + 'moteur.html');
    await running(page);
    let state = await waitFor(probe, scope, (s) => s.active === 'activated', 'first visit');
    assert.deepEqual(state.caches, [`machines-synchrones-${version1}`]);
    await page.close();

    // A new version on the server: the next visit is still the kept one,
    // and brings the new one in beside it, whole, waiting.
    const version2 = newVersion(copy.dir, 'version 2');
    assert.notEqual(version2, version1);
    page = await context.newPage();
    await page.goto(copy.url + 'moteur.html');
    await running(page);
    assert.ok(!(await servedPf(page)).includes('// version 2'), 'a page of the old version got a new file');
    state = await waitFor(probe, scope, (s) => s.waiting === 'installed', 'new version');
    assert.deepEqual(state.caches,
                     [`machines-synchrones-${version1}`, `machines-synchrones-${version2}`].sort());
    await page.close();

    // Its pages closed, the old version gives way and its cache goes.
    state = await waitFor(probe, scope, (s) => s.waiting === null && s.active === 'activated' &&
                                               s.caches.length === 1, 'taking over');
    assert.deepEqual(state.caches, [`machines-synchrones-${version2}`]);

    // A site caught halfway through an upload (the worker of a third
    // version, pf.js still the second's) fails to install: the second stays.
    const pf2 = fs.readFileSync(path.join(copy.dir, 'pf.js'));
    newVersion(copy.dir, 'version 3');
    fs.writeFileSync(path.join(copy.dir, 'pf.js'), pf2);
    const installs = () => copy.server.requests.filter((r) => r === '/classe/pf.js').length;
    const tried = installs();
    page = await context.newPage();
    await page.goto(copy.url + 'moteur.html');
    await running(page);
    assert.ok((await servedPf(page)).includes('// version 2'));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    state = await waitFor(probe, scope, (s) => installs() > tried && s.installing === null,
                          'the half-uploaded version');
    assert.equal(state.waiting, null);
    assert.deepEqual(state.caches, [`machines-synchrones-${version2}`]);

    // The network cut, the server gone: both programs and the index open
    // from what was kept, the one never opened before too.
    const closed = copy.server.close();
    copy.server.server.closeAllConnections();
    await closed;
    await context.setOffline(true);
    await page.reload();
    await running(page);
    assert.ok((await servedPf(page)).includes('// version 2'));
    assert.ok(await page.locator('#pf-canvas').isVisible());
    const other = await context.newPage();
    await other.goto(copy.url + 'generatrice.html');
    await running(other);
    await other.goto(copy.url);
    assert.match(await other.locator('h1').textContent(), /Machines synchrones/);
    // The lesson page's pictures, and a moment's link, from what was kept.
    await other.waitForFunction(() => [...document.images].every((i) => i.complete));
    assert.deepEqual(await other.evaluate(() => [...new Set([...document.images].map((i) => i.naturalWidth))]),
                     [780]);
    await other.locator('.moment h4 a').first().click();
    await running(other);
    await context.close();
  });

  test('the lesson page alone keeps the site', async () => {
    const context = await browser.newContext();
    const server = await serve(path.join(webBuild, 'site'));
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      await page.evaluate(async () => {
        const worker = (await navigator.serviceWorker.ready).active;
        if (worker.state !== 'activated')
          await new Promise((done) => worker.addEventListener('statechange', () => {
            if (worker.state === 'activated') done();
          }));
      });
      await context.setOffline(true);
      await page.goto(server.url + 'generatrice.html');
      await running(page);
    } finally {
      await context.close();
      await server.close();
    }
  });
});
