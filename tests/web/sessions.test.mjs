// Long sessions, the page's picture against the native runner's pixel for
// pixel: after tens of thousands of ticks one last-bit difference in a sine
// or a cosine would have moved a pixel by now. Each mixes every target, by
// click and by letter, and every key of the pace (F1's help box, which draws
// nothing in the picture, is an alert that stops the WebDriver engines).
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { difference, fromPage, nativePicture, openTest, play, siteAndBrowser,
         webBuild } from './lib.mjs';

const sessions = [
  // The supply's frequency raised, the brake on, off and on again: the
  // chart's operating point moved one pixel after 13 minutes when the page
  // took its C library's cosine.
  ['moteur', 'the brake after the supply', 'left 20 20; tick 200; left 20 20; left 25 25; ' +
   'left 255 465; left 255 465; left 20 20; tick 1502; left 255 465; left 255 465; tick 50000'],
  ['moteur', 'every target and key', 'key a; key a; key a; tick 3000; key g; key h; key b; ' +
   'key r; tick 9000; key f; key f; key f; tick 6000; left 80 290; right 350 130; tick 5000; ' +
   'key shift+f; key shift+f; tick 4000; key l; tick 8000; key l; key space; tick 500; ' +
   'key right; key right repeat; key space; key z; tick 6000; right 20 20; right 20 20; ' +
   'key shift+a; tick 5000; left 760 350; key f; key f; key f; key f; key f; key f; tick 7000'],
  ['generatrice', 'every target and key', 'key e; key e; key e; tick 4000; key g; key h; ' +
   'key d; tick 8000; key r; tick 7000; key shift+e; tick 5000; left 150 480; left 150 480; ' +
   'tick 6000; key l; tick 8000; key l; key space; tick 300; key right; key space; ' +
   'right 78 378; key r; tick 6000; key shift+g; key shift+h; right 424 402; tick 6000; ' +
   'key e; tick 2000'],
];

const site = siteAndBrowser();

describe('long sessions', { concurrency: true }, () => {
  for (const program of ['moteur', 'generatrice']) {
    describe(program, { concurrency: 1 }, () => {
      let page;
      before(async () => { page = await site.browser.newPage(); });
      after(async () => { await page.close(); });

      const mine = sessions.filter((s) => s[0] === program);
      const single = pathToFileURL(path.join(webBuild, 'single', program + '.html')).href;
      // Every session from the site folder, the first from the single file too.
      const runs = [
        ...mine.map(([, name, scenario]) => [name, scenario, () => site.server.url + program + '.html']),
        [mine[0][1] + ', as a single file', mine[0][2], () => single],
      ];
      for (const [name, scenario, url] of runs) {
        test(name, async () => {
          await openTest(page, url());
          await play(page, scenario + '; snapshot s');
          const picture = fromPage(await page.evaluate(() => window.pfTest.snapshot('s')));
          assert.equal(difference(picture, await nativePicture(program, scenario)), null);
        });
      }
    });
  }
});
