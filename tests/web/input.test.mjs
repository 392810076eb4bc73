// Clicks on the page against the same clicks given to the native runner:
// mouse buttons, taps and long presses on the boundary pixels of the
// programs' regions, just inside and just outside, at several scales and
// device pixel ratios. A click mapped one pixel off acts where the native
// click does not (or the reverse) and the pictures differ. At fractional
// scales, where a pixel is a block of n or n + 1 device pixels, the mouse
// clicks each block's first device pixel and its last.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { devicePixelsOf } from '../../web/page/fit.mjs';
import { againstRunner, cannot, engine, longPress, openTest, siteAndBrowser } from './lib.mjs';

// [program, runner commands before the click, button, x, y]: the boundary
// pixels of the supply box (1..49 square), the brake box (236..274 x
// 441..489), the rotor's corner (161, 191), the drive wheel (102..200 x
// 431..529) and the first voltmeter (56..104 x 352..400).
const kBoundaries = [
  ['moteur', 'tick 1', 'left', 1, 1], ['moteur', 'tick 1', 'left', 0, 1],
  ['moteur', 'tick 1', 'left', 1, 0], ['moteur', 'tick 1', 'left', 49, 49],
  ['moteur', 'tick 1', 'left', 50, 49], ['moteur', 'tick 1', 'left', 49, 50],
  ['moteur', 'left 255 465; left 255 465; tick 5', 'right', 236, 441],
  ['moteur', 'left 255 465; left 255 465; tick 5', 'right', 235, 441],
  ['moteur', 'left 255 465; left 255 465; tick 5', 'right', 274, 489],
  ['moteur', 'left 255 465; left 255 465; tick 5', 'right', 275, 489],
  ['moteur', 'left 255 465; left 255 465; tick 5', 'right', 236, 440],
  ['moteur', 'left 20 20; left 20 20; tick 100', 'left', 161, 191],
  ['moteur', 'left 20 20; left 20 20; tick 100', 'left', 160, 191],
  ['generatrice', 'tick 1', 'left', 102, 431], ['generatrice', 'tick 1', 'left', 101, 431],
  ['generatrice', 'tick 1', 'left', 200, 529], ['generatrice', 'tick 1', 'left', 201, 529],
  ['generatrice', 'tick 1', 'left', 102, 430], ['generatrice', 'tick 1', 'right', 102, 431],
  ['generatrice', 'left 150 480; left 150 480; tick 50', 'left', 56, 352],
  ['generatrice', 'left 150 480; left 150 480; tick 50', 'left', 55, 352],
];
const kAfter = 'tick 40';

// Browser windows: CSS size, device pixel ratio, and the scale the page must
// choose (device pixels per client pixel), whole or fractional.
const kScreens = [
  { name: 'a laptop at ratio 1, scale 2', width: 1600, height: 1200, dpr: 1, scale: '2' },
  { name: 'a projector at ratio 1, scale 1.846', width: 1920, height: 1080, dpr: 1, scale: '1.846' },
  { name: 'a screen at ratio 2, scale 2.687', width: 1280, height: 800, dpr: 2, scale: '2.687' },
  { name: 'a phone at ratio 3, scale 1.538', width: 400, height: 800, dpr: 3, scale: '1.538',
    touch: true },
  { name: 'a tablet at ratio 1.5, scale 2', width: 1280, height: 800, dpr: 1.5, scale: '2', touch: true },
];

const site = siteAndBrowser();

// A CSS point inside client pixel (x, y) as the page shows it: in its
// block of device pixels, the corner of the device pixel at `corner`
// ('first' or 'last'), or the block's middle, or the whole CSS point
// nearest it where the engine's pointer takes no fraction.
async function pointOf(page, x, y, corner) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('pf-canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             w: Number(c.dataset.width), h: Number(c.dataset.height), scale: c.dataset.scale,
             dpr: window.devicePixelRatio };
  });
  const inside = (start, p, n, css) => {
    const [first, last] = devicePixelsOf(p, n, Math.round(css * box.dpr));
    const lo = start + first / box.dpr, hi = start + (last + 1) / box.dpr; // [lo, hi) in CSS
    if (engine.wholePointer) {
      assert.ok(Math.ceil(lo) < hi, `no whole CSS point in [${lo}, ${hi})`);
      return corner === 'last' ? Math.ceil(hi) - 1 : Math.ceil(lo);
    }
    // A mouse gives the device pixel's own coordinates, its top left corner.
    if (corner) return start + (corner === 'first' ? first : last) / box.dpr;
    return start + ((first + last) / 2 + 0.5) / box.dpr;
  };
  return { x: inside(box.left, x, box.w, box.width), y: inside(box.top, y, box.h, box.height),
           scale: box.scale };
}

// Plays the case on the page with `press`, and the same on the runner.
function check(page, [program, start, button, x, y], press, corner) {
  return againstRunner(site, page, program, {
    start, act: async (p) => press(p, await pointOf(p, x, y, corner), button),
    commands: `${button} ${x} ${y}`, end: kAfter,
  }, `${button} ${x} ${y} ${corner || ''}`);
}

// The screens run side by side, each in its own browser context.
describe('inputs', { concurrency: true }, () => {
for (const screen of kScreens) {
  const skip = cannot('ratio', screen.dpr) || cannot('pointer', Number(screen.scale) / screen.dpr);
  describe(screen.name, { concurrency: 1, skip }, () => {
    let context, page;
    before(async () => {
      context = await site.browser.newContext({
        viewport: { width: screen.width, height: screen.height },
        deviceScaleFactor: screen.dpr, hasTouch: !!screen.touch,
      });
      page = await context.newPage();
    });
    after(async () => { await context.close(); });

    test('the scale chosen', async () => {
      await openTest(page, `${site.server.url}moteur.html`);
      // A fractional scale as a fraction near the one named: the controls'
      // strip, its font and its rows, moves the space by a few pixels.
      const { scale } = await pointOf(page, 0, 0);
      if (Number.isInteger(Number(screen.scale))) assert.equal(scale, screen.scale);
      else assert.ok(!Number.isInteger(Number(scale)) && Math.abs(scale - screen.scale) < 0.15,
                     `scale ${scale}`);
    });

    test('mouse buttons on the boundaries', async () => {
      const corners = Number.isInteger(Number(screen.scale)) ? [undefined] : ['first', 'last'];
      for (const c of kBoundaries)
        for (const corner of corners)
          await check(page, c, (p, at, button) => p.mouse.click(at.x, at.y, { button }), corner);
    });

    if (screen.touch) {
      test('a tap is a left click, a long press a right click', { skip: cannot('touch') },
           async () => {
        for (const c of kBoundaries.filter((c) => c[1] === 'tick 1' || c[2] === 'right').slice(0, 8))
          await check(page, c, (p, at, button) =>
            button === 'left' ? p.touchscreen.tap(at.x, at.y) : longPress(p, at));
      });
    }
  });
}
});
