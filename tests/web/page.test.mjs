// The page around the picture: each client pixel a sharp block of device
// pixels at the size that fits, kept through a resize of the window
// and a change of device pixel ratio; the clock's pace and its resumption
// after a long stop; the messages shown when the module cannot run; nothing
// loaded from elsewhere.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { kWholeShare, pixelAt } from '../../web/page/fit.mjs';
import { cannot, decodePng, fromPage, openTest, play, screenshot, siteAndBrowser, webBuild,
         withPage } from './lib.mjs';

const site = siteAndBrowser();

// Checks that the canvas has the device pixels it covers and, on a
// screenshot in device pixels, that it shows the picture placed on whole
// device pixels, each device pixel showing the picture's pixel that a click
// there lands on (pixelAt): at a whole scale, each pixel a scale x scale
// square of its own colour. Returns the scale as
// the page gives it. With `cdp`, the screenshot is taken through it,
// keeping the ratio emulated there.
async function checkSharp(page, cdp) {
  const { left, top, width, height, scale, dpr, backing } = await page.evaluate(() => {
    const c = document.getElementById('pf-canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, scale: c.dataset.scale,
             dpr: window.devicePixelRatio, backing: [c.width, c.height] };
  });
  const x0 = left * dpr, y0 = top * dpr, pw = Math.round(width * dpr), ph = Math.round(height * dpr);
  // The canvas has those device pixels, shown as they are.
  assert.deepEqual(backing, [pw, ph], 'the canvas\'s own size');
  assert.ok(Math.abs(x0 - Math.round(x0)) < 1e-3 && Math.abs(y0 - Math.round(y0)) < 1e-3,
            `placed at device pixel (${x0}, ${y0})`);
  assert.ok(Number(scale) >= 1, `scale ${scale}`);
  const picture = fromPage(await page.evaluate(() => window.pfTest.canvas()));
  const w = picture.width, h = picture.height; // the window's client size
  if (Number.isInteger(Number(scale)))
    assert.ok(Math.abs(width * dpr - w * scale) < 0.1, `width ${width * dpr}`);
  // Two frames for the browser to show what the canvas now holds.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shot = decodePng(cdp
    ? Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64')
    : await screenshot(page));
  let wrong = 0, first = null;
  for (let y = 0; y < ph; y++)
    for (let x = 0; x < pw; x++) {
      const s = ((Math.round(y0) + y) * shot.width + Math.round(x0) + x) * 3;
      const p = (pixelAt(y, h, ph) * w + pixelAt(x, w, pw)) * 3;
      if (shot.rgb[s] !== picture.rgb[p] || shot.rgb[s + 1] !== picture.rgb[p + 1] ||
          shot.rgb[s + 2] !== picture.rgb[p + 2]) {
        wrong++;
        first ??= [x, y];
      }
    }
  assert.equal(wrong, 0, `at ratio ${dpr}, scale ${scale}: ${wrong} device pixels differ, the first at ${first}`);
  return scale;
}

// A scale as the page gives it against the one expected: a whole scale
// exactly, a fractional one as a fraction near it (the controls' strip, its
// font and its rows, moves the space by a few pixels; the screens of a
// classroom below measure the size against the space itself).
function sameScale(actual, expected) {
  return Number.isInteger(Number(expected))
    ? actual === expected
    : !Number.isInteger(Number(actual)) && Math.abs(actual - expected) < 0.15;
}
function assertScale(actual, expected, what) {
  assert.ok(sameScale(actual, expected), `scale ${actual}, not ${expected} ${what || ''}`);
}
// Waits for the page to lay the picture out at the scale expected.
function scaleShown(page, expected) {
  return page.waitForFunction(([same, e]) => (0, eval)('(' + same + ')')(
    document.getElementById('pf-canvas').dataset.scale, e), [String(sameScale), expected]);
}

describe('the picture on screen', () => {
  // [device pixel ratio, the window's CSS sizes and the scale each gives:
  // whole where it nearly fills the space, else fractional].
  const kResizes = [
    [1, [[1600, 1200, '2'], [1000, 700, '1.164'], [2400, 1800, '3']]],
    [2, [[1280, 800, '2.687'], [700, 500, '1.241'], [1280, 800, '2.687']]],
  ];
  for (const [dpr, [[width, height, scale], ...resizes]] of kResizes)
  test(`sharp at the size that fits, through window resizes, at ratio ${dpr}`,
       async () => {
    await withPage(site.browser, { viewport: { width, height }, deviceScaleFactor: dpr }, async (page) => {
      await openTest(page, `${site.server.url}moteur.html`);
      await play(page, 'left 20 20; left 20 20; left 260 290; tick 200');
      assertScale(await checkSharp(page), scale);
      for (const [w, h, s] of resizes) {
        await page.setViewportSize({ width: w, height: h });
        await scaleShown(page, s);
        assertScale(await checkSharp(page), s);
      }
    });
  });

  test('a change of device pixel ratio keeps whole device pixels', { skip: cannot('playwright') },
       async () => {
    await withPage(site.browser, { viewport: { width: 1280, height: 800 } }, async (page) => {
      await openTest(page, `${site.server.url}generatrice.html`);
      await play(page, 'left 150 480; left 272 95; tick 100');
      assertScale(await checkSharp(page), '1.344');
      const cdp = await page.context().newCDPSession(page);
      // The window moved to denser screens, then zoomed to 200 % (half the
      // CSS pixels, twice the ratio).
      const steps = [[1280, 800, 2, '2.687'], [1280, 800, 1.5, '2'], [1280, 800, 1.25, '1.677'],
                     [1280, 800, 3, '4'], [640, 400, 6, '3']];
      for (const [width, height, ratio, scale] of steps) {
        await cdp.send('Emulation.setDeviceMetricsOverride',
                       { width, height, deviceScaleFactor: ratio, mobile: false });
        await play(page, 'tick 2');
        await scaleShown(page, scale);
        assertScale(await checkSharp(page, cdp), scale, `at ratio ${ratio}`);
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
                 reduced: c.classList.contains('pf-reduced'),
                 w: Number(c.dataset.width), h: Number(c.dataset.height) };
      });
      assert.ok(r.reduced);
      assert.ok(r.left >= 0 && r.right <= 360, `${r.left}..${r.right}`);
      assert.ok(Math.abs(r.width / r.height - r.w / r.h) < 0.01);
    });
  });

  // A laptop has the control above the picture, a phone held sideways
  // beside it (there the picture is twice as large as it would be below).
  for (const [width, height, dpr, scale] of [[1280, 800, 1, '1.344'], [844, 390, 3, '2']])
  test(`the fullscreen control is outside the picture and in French, ${width} x ${height}`, async () => {
    await withPage(site.browser, { viewport: { width, height }, deviceScaleFactor: dpr }, async (page) => {
      await page.goto(`${site.server.url}moteur.html`);
      await page.waitForFunction(() => window.pfStats.state === 'running');
      const button = page.locator('#pf-fullscreen');
      assert.equal(await button.textContent(), 'Plein écran');
      assertScale(await page.locator('#pf-canvas').getAttribute('data-scale'), scale);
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

// The screens of a classroom: a projector, a laptop, a phone either way
// up, a tablet. The picture is the largest size that fits beside or below
// the controls (a whole scale where it comes within kWholeShare of it),
// sharp; upright on a phone a hint says to turn it, where sideways the
// picture would be much larger.
describe('the picture on the screens of a classroom', { concurrency: true }, () => {
  const kScreens = [
    { width: 1920, height: 1080, dpr: 1 }, { width: 1920, height: 1080, dpr: 1.25 },
    { width: 1366, height: 768, dpr: 1 }, { width: 390, height: 844, dpr: 3, touch: true, turn: true },
    { width: 844, height: 390, dpr: 2, touch: true }, { width: 1024, height: 768, dpr: 2, touch: true },
  ];
  for (const screen of kScreens)
  test(`${screen.width} x ${screen.height} at ratio ${screen.dpr}`,
       { skip: cannot('ratio', screen.dpr) || cannot('wide', screen.width) }, async (t) => {
    const { width, height, dpr, touch } = screen;
    await withPage(site.browser, { viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: !!touch },
                   async (page) => {
      await openTest(page, `${site.server.url}moteur.html`);
      await play(page, 'left 20 20; left 260 290; tick 100');
      const scale = await checkSharp(page);
      const picture = await page.evaluate(() => window.pfTest.canvas()); // its client size
      const m = await page.evaluate(() => {
        const c = document.getElementById('pf-canvas').getBoundingClientRect();
        const b = document.getElementById('pf-controls').getBoundingClientRect();
        return { w: c.width * devicePixelRatio, h: c.height * devicePixelRatio,
                 below: innerHeight - b.bottom, aside: b.left,
                 c: { top: c.top, right: c.right }, b: { bottom: b.bottom, left: b.left },
                 turn: !document.getElementById('pf-turn').hidden };
      });
      // The largest of the picture's shape below the controls or beside them
      // (less the gap between them and the picture, at most 8 CSS pixels and
      // a few more to reach whole device pixels).
      const largest = (aw, ah) =>
        Math.floor(picture.width * Math.min(aw * dpr / picture.width, ah * dpr / picture.height));
      const most = Math.max(largest(width, m.below), largest(m.aside, height));
      const least = Math.max(largest(width, m.below - 12), largest(m.aside - 12, height));
      t.diagnostic(`${Math.round(m.w)} x ${Math.round(m.h)} device pixels at scale ${scale}; ` +
                   `the largest that fits ${most} wide`);
      assert.ok(Math.round(m.w) <= most, `${m.w} wider than the ${most} that fit`);
      if (Number.isInteger(Number(scale))) assert.ok(m.w >= kWholeShare * least, `scale ${scale}`);
      else assert.ok(m.w > least - 4, `${m.w} of ${least}`);
      // Clear of the controls.
      assert.ok(m.c.top >= m.b.bottom || m.c.right <= m.b.left, 'the picture under the controls');
      assert.equal(m.turn, !!screen.turn, 'the hint to turn the device');
    });
  });
});

// The controls stay usable: a notice (here a bad link's) never covers them,
// and in a window of 320 x 192 CSS pixels (1280 x 768 zoomed to 400 %)
// each of them can be scrolled to and pressed.
describe('the controls', { concurrency: true }, () => {
  // The buttons of a program that runs, among any others the page shows.
  const kButtons = ['pf-pause', 'pf-step', 'pf-slow', 'pf-help', 'pf-image', 'pf-clip', 'pf-link',
                    'pf-fullscreen'];
  // The visible buttons of the controls, each with its rectangle and
  // whether it is the element found at its centre.
  const buttons = (page) => page.evaluate(() =>
    [...document.querySelectorAll('#pf-controls button')].filter((b) => !b.hidden).map((b) => {
      b.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = b.getBoundingClientRect();
      const x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      return { id: b.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
               inView: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
               onTop: document.elementFromPoint(x, y) === b };
    }));

  for (const [width, height, dpr] of [[844, 390, 2], [1280, 800, 1], [390, 844, 3]])
  test(`a notice leaves the controls clear, ${width} x ${height}`,
       { skip: cannot('wide', width) }, async () => {
    await withPage(site.browser, { viewport: { width, height }, deviceScaleFactor: dpr }, async (page) => {
      await openTest(page, `${site.server.url}moteur.html#zzz`);
      const n = await page.locator('#pf-notice').boundingBox();
      assert.ok(n.width > 0, 'no notice');
      const all = await buttons(page);
      assert.ok(kButtons.every((id) => all.some((b) => b.id === id)), JSON.stringify(all));
      for (const b of all) {
        const apart = b.right <= n.x || b.left >= n.x + n.width || b.bottom <= n.y ||
                      b.top >= n.y + n.height;
        assert.ok(apart && b.onTop, `${b.id} under the notice`);
      }
    });
  });

  test('at 400 % zoom every control can be reached and pressed', { skip: cannot('wide', 320) },
       async () => {
    await withPage(site.browser, { viewport: { width: 320, height: 192 }, deviceScaleFactor: 4 }, async (page) => {
      await openTest(page, `${site.server.url}moteur.html`);
      const all = await buttons(page);
      assert.ok(kButtons.every((id) => all.some((b) => b.id === id)), JSON.stringify(all));
      for (const b of all) assert.ok(b.inView && b.onTop, `${b.id} out of reach: ${JSON.stringify(b)}`);
      const c = await page.locator('#pf-canvas').boundingBox();
      assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.width <= 320 && c.y + c.height <= 192, 'the picture');
    });
  });
});

// Printed (Chromium's print media): the picture alone, as wide as the page,
// under the program's name, the date and the state in words, no button.
test('printed: the picture alone, as wide as the page, its name, date and state',
     { skip: cannot('playwright') }, async () => {
  await withPage(site.browser, { viewport: { width: 1280, height: 800 } }, async (page) => {
    await openTest(page, `${site.server.url}generatrice.html`);
    // The canvas's description, as the program writes it.
    const state = await page.evaluate(() => {
      let e = document.getElementById('pf-state');
      if (!e) {
        e = document.body.appendChild(document.createElement('p'));
        e.id = 'pf-state';
        e.hidden = true;
        e.textContent = 'La roue est à l’arrêt.';
      }
      return e.textContent.trim();
    });
    assert.ok(state);
    await page.emulateMedia({ media: 'print' });
    await page.waitForFunction(() => document.getElementById('pf-print-state').textContent !== '',
                               null, { timeout: 5000 });
    const m = await page.evaluate(() => {
      const shown = (e) => getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().width > 0;
      const c = document.getElementById('pf-canvas').getBoundingClientRect();
      return { buttons: [...document.querySelectorAll('button')].filter(shown).length,
               canvas: [c.left, c.width], page: document.body.getBoundingClientRect().width,
               header: document.querySelector('.pf-print').innerText };
    });
    assert.equal(m.buttons, 0);
    assert.deepEqual(m.canvas, [0, m.page]);
    assert.match(m.header, /^Génératrice synchrone\s+\d{1,2} \S+ 20\d\d à \d\d:\d\d\n/);
    assert.equal(m.header.replace(/^.*\n/, '').trim(), state);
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
