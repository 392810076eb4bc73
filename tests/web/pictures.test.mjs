// The pages' pictures against the native headless runner's, pixel for pixel:
// every golden scene played by the page's test mode from the site folder,
// and the first picture and a few scenes from the self-contained pages
// opened from disk. The canvas must hold what the module presented.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { cannot, difference, fromPage, nativePicture, openTest, play, siteAndBrowser, top,
         webBuild } from './lib.mjs';

const kTitles = { moteur: 'MOTEUR SYNCHRONE', generatrice: 'GENERATRICE SYNCHRONE' };
const scenes = fs.readFileSync(path.join(top, 'tests/golden/scenes.tsv'), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));

const site = siteAndBrowser();

async function pageAndCanvas(page, scenario) {
  await play(page, scenario + '; snapshot s');
  const picture = fromPage(await page.evaluate(() => window.pfTest.snapshot('s')));
  const canvas = fromPage(await page.evaluate(() => window.pfTest.canvas()));
  return { picture, canvas };
}

// Frames drawn one after another in one page: each sends the canvas only
// what changed since the last. Steps of each program, each played and then
// drawn; a display hidden and shown again before a frame (what the canvas
// shows comes back), the size changed and back (all of it sent again), and
// the canvas's pixels lost (the page hears 'contextrestored' and must send
// all of them).
const kLost = 'lost';
const kFrameSteps = {
  moteur: ['left 20 20; left 20 20; left 80 290; left 260 290; tick 40', 'tick 1',
           'left 255 465; tick 3', 'right 80 290; left 80 290; tick 1', kLost, 'tick 2',
           'resize 400 300; tick 5; resize 780 557; tick 5'],
  generatrice: ['left 150 480; left 150 480; left 78 378; tick 40', 'tick 1',
                'left 260 290; tick 3', 'right 260 290; left 260 290; tick 1', kLost, 'tick 2'],
};

// The programs' suites run side by side, each in its own page.
describe('pictures', { concurrency: true }, () => {
for (const program of ['moteur', 'generatrice']) {
  describe(`${program} from the site folder`, { concurrency: 1 }, () => {
    let page;
    before(async () => { page = await site.browser.newPage(); });
    after(async () => { await page.close(); });

    for (const [name, p, scenario] of scenes.filter((s) => s[1] === program)) {
      test(name, async () => {
        await openTest(page, site.server.url + p + '.html');
        const { picture, canvas } = await pageAndCanvas(page, scenario);
        assert.equal(difference(picture, await nativePicture(p, scenario)), null);
        assert.equal(difference(canvas, picture), null, 'the canvas against the module');
      });
    }
  });

  test(`${program}: frame after frame, the canvas holds the module's picture`, async () => {
    const page = await site.browser.newPage();
    try {
      await openTest(page, site.server.url + program + '.html');
      const played = [];
      for (const [i, step] of kFrameSteps[program].entries()) {
        if (step === kLost) {
          await page.evaluate(() => {
            const c = document.getElementById('pf-canvas');
            c.getContext('2d').fillRect(0, 0, c.width, c.height);
            c.dispatchEvent(new Event('contextrestored'));
          });
          continue;
        }
        played.push(step);
        const { picture, canvas } = await pageAndCanvas(page, step);
        assert.equal(difference(canvas, picture), null, `after ${played.join('; ')}`);
        if (i === 0) assert.equal(difference(picture, await nativePicture(program, step)), null);
      }
    } finally {
      await page.close();
    }
  });

  describe(`${program} as a single file from disk`, { concurrency: 1 }, () => {
    const file = pathToFileURL(path.join(webBuild, 'single', program + '.html')).href;
    let page;
    before(async () => { page = await site.browser.newPage(); });
    after(async () => { await page.close(); });

    test('the first picture and the title', async () => {
      await openTest(page, file);
      assert.equal(await page.title(), kTitles[program]);
      const { picture, canvas } = await pageAndCanvas(page, 'tick 0');
      assert.equal(difference(picture, await nativePicture(program, 'tick 0')), null);
      assert.equal(difference(canvas, picture), null);
    });

    test('a scene with clicks and ticks', async () => {
      const scenario = scenes.find((s) => s[1] === program && /_paint$/.test(s[0]))[2];
      await openTest(page, file);
      const { picture } = await pageAndCanvas(page, scenario);
      assert.equal(difference(picture, await nativePicture(program, scenario)), null);
    });

    test('runs on its own clock with nothing else loaded', { skip: cannot('playwright') }, async () => {
      const requests = [];
      page.on('request', (r) => requests.push(r.url()));
      await page.goto(file);
      await page.waitForFunction(() => window.pfStats.ticks > 10);
      assert.deepEqual(requests.filter((u) => !u.startsWith('data:')), [file]);
      assert.equal(await page.title(), kTitles[program]);
    });
  });
}
});
