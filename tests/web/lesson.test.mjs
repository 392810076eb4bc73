// The lesson page (the site's index): each moment's link opens its program
// on the very picture the page shows beside it, and that picture is the
// native runner's of the moment's scenario file, played as a file and read
// back from the link.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { afterEach, beforeEach, describe, test } from 'node:test';
import { decodePng, difference, errorsOf, fromPage, nativeBuild, openTest, runner, siteAndBrowser,
         top, webBuild } from './lib.mjs';

const site = siteAndBrowser();
const siteDir = path.join(webBuild, 'site');
const lessonDir = path.join(top, 'docs', 'lecon');

// The moments as the built page lists them: [link, picture file].
const kMoments = [...fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8')
  .matchAll(/<li class="moment">\n<a class="picture" href="([^"]+)"[^>]*><img src="([^"]+)"/g)]
  .map((m) => [m[1].replace(/&amp;/g, '&'), m[2]]);

// The runner's last picture of its arguments.
async function runnerPicture(program, args) {
  return decodePng((await runner(program, [...args, '-e', 'snapshot s.png']))['s.png']);
}

describe('lesson page', { concurrency: 1 }, () => {
  // A page of its own for each link: links that differ only after their '#'
  // would otherwise only change the address of the page already open.
  let page;
  beforeEach(async () => { page = await site.browser.newPage(); });
  afterEach(async () => { await page.close(); });

  test('it lists every scenario of docs/lecon, each with its picture', () => {
    const scenarios = fs.readdirSync(lessonDir).filter((f) => f.endsWith('.scenario'))
      .map((f) => 'lecon-' + f.replace(/\.scenario$/, '.png')).sort();
    assert.deepEqual(kMoments.map((m) => m[1]).sort(), scenarios);
    for (const [link, picture] of kMoments) {
      const program = picture.replace(/^lecon-/, '').split('_')[0];
      assert.ok(link.startsWith(`${program}.html#`), link);
    }
  });

  // The lesson page tells the targets' letters in the teacher's words; the
  // programs hold them. Each letter it names must be one of the program's
  // targets, and each target's letter must be named.
  test('it names the letters of each program\'s targets, as the program has them', async () => {
    const html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
    for (const program of ['moteur', 'generatrice']) {
      const section = html.split('<section')
        .find((s) => s.includes(`aria-labelledby="${program}"`));
      const named = [...section.matchAll(/<tr><th scope="row">([^<]+)<\/th>/g)]
        .flatMap((m) => m[1].split(',').map((l) => l.trim()))
        .filter((l) => /^[A-Z]$/.test(l)).sort();
      await openTest(page, `${site.server.url}${program}.html`);
      const keys = await page.evaluate(() => [
        ...document.querySelectorAll('#pf-targets [aria-keyshortcuts]'),
      ].map((b) => b.getAttribute('aria-keyshortcuts')));
      const letters = [...new Set(keys.filter((k) => /^[A-Z]$/.test(k)))].sort();
      assert.ok(letters.length > 0, `${program}: no target read from the page`);
      assert.deepEqual(named, letters, program);
    }
  });

  test('the runner writes a link as the page does, and refuses what a link cannot hold',
       async () => {
    const print = (text) => new Promise((done) => execFile(
      path.join(nativeBuild, 'runner', 'moteur-runner'), ['--print-link', '-e', text],
      (error, stdout, stderr) => done({ code: error ? error.code : 0, stdout, stderr })));
    assert.deepEqual(await print('left 20 20 # supply\ntick 64'),
                     { code: 0, stdout: 'left%2020%2020;tick%2064\n', stderr: '' });
    const refused = await print('left 20 20; snapshot a.png');
    assert.equal(refused.code, 2);
    assert.match(refused.stderr, /^link: .*snapshot/);
    assert.equal(refused.stdout, '');
  });

  for (const [link, picture] of kMoments) {
    const name = picture.replace(/^lecon-|\.png$/g, '');
    const program = name.split('_')[0];
    test(`${name}: the link opens on the page's picture, the runner's of the file`, async () => {
      const shown = decodePng(fs.readFileSync(path.join(siteDir, picture)));
      await openTest(page, site.server.url + link);
      const opened = fromPage(await page.evaluate(() => window.pfTest.pixels()));
      assert.equal(difference(opened, shown), null, 'the page opened by the link');
      const file = path.join(lessonDir, name + '.scenario');
      assert.equal(difference(await runnerPicture(program, [file]), shown), null, 'the file');
      assert.equal(difference(await runnerPicture(program, ['--link', site.server.url + link]),
                              shown), null, 'the link in the runner');
      assert.deepEqual(await errorsOf(page), []);
    });
  }
});
