// The page around the picture: each client pixel a sharp square of device
// pixels at the whole scale that fits, kept through a resize of the window
// and a change of device pixel ratio; the clock's pace and its resumption
// after a long stop; the messages shown when the module cannot run; nothing
// loaded from elsewhere.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { cannot, decodePng, fromPage, openTest, play, screenshot, siteAndBrowser, webBuild,
         withPage } from './lib.mjs';

const site = siteAndBrowser();

// Checks, on a screenshot in device pixels, that the canvas shows each
// client pixel as a scale x scale square of its own colour, placed on whole
// device pixels; returns the scale. With `cdp`, the screenshot is taken
// through it, keeping the ratio emulated there.
async function checkSharp(page, cdp) {
  const { left, top, width, scale, dpr } = await page.evaluate(() => {
    const c = document.getElementById('pf-canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, scale: Number(c.dataset.scale),
             dpr: window.devicePixelRatio };
  });
  const x0 = left * dpr, y0 = top * dpr;
  assert.ok(Math.abs(x0 - Math.round(x0)) < 1e-3 && Math.abs(y0 - Math.round(y0)) < 1e-3,
            `placed at device pixel (${x0}, ${y0})`);
  assert.ok(Number.isInteger(scale) && scale >= 1, `scale ${scale}`);
  const picture = fromPage(await page.evaluate(() => window.pfTest.canvas()));
  const w = picture.width, h = picture.height; // the window's client size
  assert.ok(Math.abs(width * dpr - w * scale) < 0.1, `width ${width * dpr}`);
  // Two frames for the browser to show what the canvas now holds.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shot = decodePng(cdp
    ? Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64')
    : await screenshot(page));
  let wrong = 0, first = null;
  for (let y = 0; y < h * scale; y++)
    for (let x = 0; x < w * scale; x++) {
      const s = ((Math.round(y0) + y) * shot.width + Math.round(x0) + x) * 3;
      const p = (Math.floor(y / scale) * w + Math.floor(x / scale)) * 3;
      if (shot.rgb[s] !== picture.rgb[p] || shot.rgb[s + 1] !== picture.rgb[p + 1] ||
          shot.rgb[s + 2] !== picture.rgb[p + 2]) {
        wrong++;
        first ??= [x, y];
      }
    }
  assert.equal(wrong, 0, `at ratio ${dpr}, scale ${scale}: ${wrong} device pixels differ, the first at ${first}`);
  return scale;
}

describe('the picture on screen', () => {
  // [device pixel ratio, the window's CSS sizes and the scale each gives].
  const kResizes = [
    [1, [[1600, 1200, 2], [1000, 700, 1], [2400, 1800, 3]]],
    [2, [[1280, 800, 2], [700, 500, 1], [1280, 800, 2]]],
  ];
  for (const [dpr, [[width, height, scale], ...resizes]] of kResizes)
  test(`sharp squares at the largest whole scale, through window resizes, at ratio ${dpr}`,
       async () => {
    await withPage(site.browser, { viewport: { width, height }, deviceScaleFactor: dpr }, async (page) => {
      await openTest(page, `${site.server.url}moteur.html`);
      await play(page, 'left 20 20; left 20 20; left 260 290; tick 200');
      assert.equal(await checkSharp(page), scale);
      for (const [w, h, s] of resizes) {
        await page.setViewportSize({ width: w, height: h });
        await page.waitForFunction((s) =>
          document.getElementById('pf-canvas').dataset.scale === s, String(s));
        assert.equal(await checkSharp(page), s);
      }
    });
  });

  test('a change of device pixel ratio keeps whole device pixels', { skip: cannot('playwright') },
       async () => {
    await withPage(site.browser, { viewport: { width: 1280, height: 800 } }, async (page) => {
      await openTest(page, `${site.server.url}generatrice.html`);
      await play(page, 'left 150 480; left 272 95; tick 100');
      assert.equal(await checkSharp(page), 1);
      const cdp = await page.context().newCDPSession(page);
      // The window moved to denser screens, then zoomed to 200 % (half the
      // CSS pixels, twice the ratio).
      const steps = [[1280, 800, 2, 2], [1280, 800, 1.5, 2], [1280, 800, 1.25, 1],
                     [1280, 800, 3, 4], [640, 400, 6, 3]];
      for (const [width, height, ratio, scale] of steps) {
        await cdp.send('Emulation.setDeviceMetricsOverride',
                       { width, height, deviceScaleFactor: ratio, mobile: false });
        await play(page, 'tick 2');
        await page.waitForFunction((s) =>
          document.getElementById('pf-canvas').dataset.scale === s, String(scale));
        assert.equal(await checkSharp(page, cdp), scale, `ratio ${ratio}`);
      }
    });
  });

  test('a window too small for one device pixel a pixel shows the whole picture reduced',
       { skip: cannot('wide', 360) }, async () => {
    await withPage(site.browser, { viewport: { width: 360, height: 640 } }, async (page) => {
      await openTest(page, `${site.server.url}moteur.html`);
      const r = await page.evaluate(() => {
        const c = document.getElementById('pf-canvas');
        const b = c.getBoundingClientRect();
        return { left: b.left, right: b.right, width: b.width, height: b.height,
                 reduced: c.classList.contains('pf-reduced'), w: c.width, h: c.height };
      });
      assert.ok(r.reduced);
      assert.ok(r.left >= 0 && r.right <= 360, `${r.left}..${r.right}`);
      assert.ok(Math.abs(r.width / r.height - r.w / r.h) < 0.01);
    });
  });

  // A laptop has the control above the picture, a phone held sideways
  // beside it (there the picture is twice as large as it would be below).
  for (const [width, height, dpr, scale] of [[1280, 800, 1, 1], [844, 390, 3, 2]])
  test(`the fullscreen control is outside the picture and in French, ${width} x ${height}`, async () => {
    await withPage(site.browser, { viewport: { width, height }, deviceScaleFactor: dpr }, async (page) => {
      await page.goto(`${site.server.url}moteur.html`);
      await page.waitForFunction(() => window.pfStats.state === 'running');
      const button = page.locator('#pf-fullscreen');
      assert.equal(await button.textContent(), 'Plein écran');
      assert.equal(await page.locator('#pf-canvas').getAttribute('data-scale'), String(scale));
      const b = await button.boundingBox();
      const c = await page.locator('#pf-canvas').boundingBox();
      assert.ok(b.y + b.height <= c.y || b.x >= c.x + c.width, 'the button overlaps the picture');
      await button.click();
      await page.waitForFunction(() => document.fullscreenElement !== null);
      // The label follows the browser's fullscreenchange event, which may
      // come a moment after the element is set.
      await page.waitForFunction(
        () => document.getElementById('pf-fullscreen').textContent !== 'Plein écran',
        null, { timeout: 5000 }).catch(() => {});
      assert.equal(await button.textContent(), 'Quitter le plein écran');
    });
  });
});

describe('the clock', () => {
  test('the module\'s ticks a second, and one tick only after a long stop', async () => {
    await withPage(site.browser, {}, async (page) => {
      await page.goto(`${site.server.url}moteur.html`);
      await page.waitForFunction(() => window.pfStats.ticks > 0);
      const rate = await page.evaluate(() => new Promise((resolve) => {
        const t0 = performance.now(), n0 = window.pfStats.ticks;
        setTimeout(() => resolve((window.pfStats.ticks - n0) * 1000 / (performance.now() - t0)),
                   2000);
      }));
      const pace = await page.evaluate(() => window.pfStats.ticksPerSecond);
      assert.ok(rate > pace * 0.875 && rate < pace * 1.1, `${rate} ticks a second`);
      // The page hidden: its timers stop (here the main thread is held for
      // three seconds); shown again, it must not make up the missed ticks.
      const burst = await page.evaluate(() => new Promise((resolve) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
        const t0 = performance.now();
        while (performance.now() - t0 < 3000);
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
        document.dispatchEvent(new Event('visibilitychange'));
        const n0 = window.pfStats.ticks;
        setTimeout(() => resolve(window.pfStats.ticks - n0), 250);
      }));
      assert.ok(burst >= 1 && burst <= 20, `${burst} ticks in the first 250 ms`);
    });
  });
});

describe('when the module cannot run', () => {
  const cases = [
    ['a browser without WebAssembly', (page) =>
      page.addInitScript(() => { delete window.WebAssembly; }), /WebAssembly/],
    ['a module that is not found', (page) =>
      page.route('**/*.wasm', (r) => r.fulfill({ status: 404 })), /pas pu être chargée/],
    ['a module that is damaged', (page) =>
      page.route('**/*.wasm', (r) => r.fulfill({ status: 200, body: 'pas un module' })),
     /pas pu démarrer/],
    ['the site\'s page opened from disk', () => {}, /un seul fichier/,
     pathToFileURL(path.join(webBuild, 'site', 'moteur.html')).href],
  ];
  for (const [name, arrange, text, url] of cases) {
    test(name, { skip: !url && cannot('playwright') }, async () => {
      await withPage(site.browser, {}, async (page) => {
        await arrange(page);
        await page.goto(url || `${site.server.url}moteur.html`);
        await page.waitForFunction(() => window.pfStats.state === 'failed');
        assert.match(await page.locator('#pf-message').textContent(), text);
        assert.ok(await page.locator('#pf-message').isVisible());
        assert.ok(!(await page.locator('#pf-canvas').isVisible()));
      });
    });
  }
});

test('everything comes from the page\'s own folder, and nothing after load',
     { skip: cannot('playwright') }, async () => {
  await withPage(site.browser, {}, async (page) => {
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.goto(`${site.server.url}generatrice.html`);
    await page.waitForFunction(() => window.pfStats.ticks > 5);
    const loaded = requests.filter((u) => !u.startsWith('data:')).map((u) => u.replace(site.server.url, ''));
    assert.deepEqual(loaded.sort(), ['generatrice.html', 'generatrice.wasm', 'pf.js']);
    await page.context().setOffline(true);
    const n = await page.evaluate(() => window.pfStats.ticks);
    await page.mouse.click(20, 60);
    await page.waitForFunction((n) => window.pfStats.ticks > n + 20, n);
    assert.equal(requests.filter((u) => !u.startsWith('data:')).length, 3);
  });
});
