// The page's tools against the native runner: "Image" downloads the
// runner's snapshot, "Clip" the runner's clip (its frames the runner's
// snapshots at their ticks, decoded without giflib), "Lien" a link that
// opens another page on the same picture; bad links say so in French and
// leave the program at its first picture.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { decodeGif } from './gif.mjs';
import { cannot, decodePng, difference, errorsOf, fromPage, nativePicture,
         openTest, play, runner, siteAndBrowser, webBuild } from './lib.mjs';

const site = siteAndBrowser();

// Every display of the motor on, the rotor turning with the field.
const kMotorOn = 'left 20 20; left 20 20; left 20 20; left 120 300; left 350 200; ' +
                 'left 350 400; left 260 290; tick 300';

async function downloads(page) {
  return (await page.evaluate(() => window.pfTest.downloads()))
    .map((d) => ({ name: d.name, bytes: Buffer.from(d.base64, 'base64') }));
}

async function pixels(page) {
  return fromPage(await page.evaluate(() => window.pfTest.pixels()));
}

describe('tools', { concurrency: 1 }, () => {
  let page;
  before(async () => { page = await site.browser.newPage(); });
  after(async () => { await page.close(); });

  test('"Image" downloads the window\'s pixels, named after the program and the time',
       async () => {
    for (const [program, scenario] of [['moteur', kMotorOn],
                                       ['generatrice', 'left 150 480; left 80 370; tick 90']]) {
      await openTest(page, `${site.server.url}${program}.html`);
      await play(page, scenario);
      await page.locator('#pf-image').click();
      let got = [];
      for (let i = 0; i < 50 && !got.length; i++) {
        got = await downloads(page);
        if (!got.length) await page.waitForTimeout(20);
      }
      assert.equal(got.length, 1);
      assert.match(got[0].name, new RegExp(`^${program}_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.png$`));
      assert.equal(difference(decodePng(got[0].bytes), await nativePicture(program, scenario)),
                   null);
    }
    assert.deepEqual(await errorsOf(page), []);
  });

  test('"Clip" is the runner\'s clip of the same ticks, frames and delays', async () => {
    await openTest(page, `${site.server.url}moteur.html`);
    await play(page, kMotorOn);
    await page.locator('#pf-clip').click();
    assert.equal(await page.locator('#pf-clip').textContent(), 'Arrêter le clip');
    const during = 'tick 101; right 20 20; tick 60; left 255 465; tick 39';
    await play(page, during);
    await page.locator('#pf-clip').click();
    assert.equal(await page.locator('#pf-clip').textContent(), 'Clip');
    const [clip] = await downloads(page);
    assert.match(clip.name, /^moteur_.*\.gif$/);
    const gif = decodeGif(clip.bytes);
    assert.equal(gif.loops, 0, 'loops forever');
    // 200 ticks at the module's pace.
    const second = await page.evaluate(() => window.pfStats.ticksPerSecond);
    assert.equal(gif.frames.reduce((t, f) => t + f.delay, 0), Math.round(200 * 100 / second));
    // The same encoder with the same pictures: the runner's own file.
    const files = await runner('moteur', `${kMotorOn}; record c.gif; ${during}; stop`);
    assert.ok(clip.bytes.equals(files['c.gif']), 'the runner\'s clip, byte for byte');
    // Each frame is the runner's snapshot at the tick it starts.
    let snaps = kMotorOn + '; snapshot 0.png';
    for (let t = 4; t <= 200; t += 4) snaps += `; tick 4; snapshot ${t}.png`;
    const scene = await runner('moteur', snaps.replace('tick 4; snapshot 104',
                                                      'tick 1; right 20 20; tick 3; snapshot 104')
      .replace('tick 4; snapshot 164', 'tick 1; left 255 465; tick 3; snapshot 164'));
    let start = 0;
    for (const [i, f] of gif.frames.entries()) {
      const tick = Math.round(start * second / 100 / 4) * 4;
      const want = decodePng(scene[`${tick}.png`]);
      assert.equal(difference({ width: gif.width, height: gif.height, rgb: f.rgb }, want), null,
                   `frame ${i} at tick ${tick}`);
      start += f.delay;
    }
    assert.deepEqual(await errorsOf(page), []);
  });

  test('a clip stops by itself at its longest, with a French message', async () => {
    // The motor standing still: ten minutes of frames cost little to encode.
    await openTest(page, `${site.server.url}moteur.html`);
    await play(page, 'tick 10');
    await page.locator('#pf-clip').click();
    await play(page, 'tick 10m; tick 100');
    assert.equal(await page.locator('#pf-clip').getAttribute('aria-pressed'), 'false');
    const got = await downloads(page);
    assert.equal(got.length, 1);
    const gif = decodeGif(got[0].bytes);
    assert.equal(gif.frames.reduce((t, f) => t + f.delay, 0), 10 * 60 * 100);
    const text = (await page.locator('#pf-notice p').textContent()).replace(/[\u00a0\u202f]/g, ' ');
    assert.match(text, /arrêté de lui-même après 10 minutes, sa longueur maximale/);
    assert.deepEqual(await errorsOf(page), []);
  });

  // Runs played on a page before "Lien": runner commands, the browser
  // window's new size, or a click on one of the page's buttons with the key
  // it sends.
  const kRuns = [
    ['moteur', ['left 20 20; tick 500; left 260 290; tick 1000']],
    ['moteur', [kMotorOn, { width: 500, height: 400 }, 'right 20 20; tick 77',
                { width: 1280, height: 720 }, 'right 255 465; tick 3']],
    // Paused, stepped (a step held down repeats), ticks while paused.
    ['moteur', ['left 20 20; left 20 20; tick 300; key space; key right; key right',
                'key right repeat; key right repeat; tick 50; key a; tick 9']],
    // Slow motion, and the targets' letters with and without Shift.
    ['moteur', ['key l; key a; key a; key r; tick 333; key shift+a; key l; tick 10',
                { click: '#pf-slow', key: 'key l' }, 'tick 41']],
    ['generatrice', ['left 150 480; tick 10; left 150 480; left 80 370; tick 1m', 'left 260 290',
                     'tick 123']],
    ['generatrice', ['key e; key e; key h; tick 100', { click: '#pf-pause', key: 'key space' },
                     'tick 20', { click: '#pf-step', key: 'key right' },
                     { click: '#pf-step', key: 'key right' }, 'key shift+h; tick 7']],
    ['generatrice', ['tick 0']],
  ];

  // Plays a run on a page; returns the same as one runner scenario.
  async function playRun(p, steps) {
    let scenario = 'tick 0';
    for (const s of steps) {
      if (typeof s === 'string') {
        await play(p, s);
        scenario += '; ' + s;
      } else if (s.click) {
        await p.locator(s.click).click();
        await play(p, ''); // what the click sent is taken
        scenario += '; ' + s.key;
      } else {
        await p.setViewportSize(s);
      }
    }
    return scenario;
  }

  async function linkOf(p) {
    await p.locator('#pf-link').click();
    await p.waitForFunction(() => !document.getElementById('pf-share').hidden);
    return p.evaluate(() => document.querySelector('#pf-share input').value);
  }
  const shown = (p, id) => p.evaluate((i) => !document.getElementById(i).hidden, id);
  const disabled = (p, id) => p.evaluate((i) => document.getElementById(i).disabled, id);

  test('"Lien" opens a new page on the same picture, as the runner plays it', async () => {
    for (const [program, steps] of kRuns) {
      await openTest(page, `${site.server.url}${program}.html`);
      const scenario = await playRun(page, steps);
      const made = await pixels(page);
      const link = await linkOf(page);
      // The page's own address (an engine may show it through a proxy).
      const u = new URL(link);
      assert.equal(u.pathname + u.search, `/${program}.html?test`, link);
      const fragment = decodeURIComponent(u.hash.slice(1));
      const other = await site.browser.newPage();
      try {
        await openTest(other, link);
        const opened = await pixels(other);
        assert.equal(difference(opened, made), null, `${program}: ${scenario}`);
        assert.equal(await shown(other, 'pf-notice'), false);
      } finally {
        await other.close();
      }
      // The link is a runner scenario, with the same picture, and the runner
      // reads the link itself.
      assert.equal(difference(await nativePicture(program, fragment), made), null, fragment);
      const files = await runner(program, ['--link', link, '-e', 'snapshot l.png']);
      assert.equal(difference(decodePng(files['l.png']), made), null, link);
      assert.equal(difference(await nativePicture(program, scenario), made), null);
      await page.setViewportSize({ width: 1280, height: 720 });
    }
    assert.deepEqual(await errorsOf(page), []);
  });

  test('a paused link opens live on the same picture, and stays paused',
       { skip: cannot('playwright') }, async () => {
    const [program, steps] = kRuns[2];
    await openTest(page, `${site.server.url}${program}.html`);
    const scenario = await playRun(page, steps);
    const link = (await linkOf(page)).replace('?test', '');
    const live = await site.browser.newPage();
    try {
      await live.goto(link);
      await live.waitForFunction(() => window.pfStats.replayMs !== null);
      await live.waitForFunction((t) => window.pfStats.ticks > t + 20,
                                 await live.evaluate(() => window.pfStats.ticks));
      assert.match(await live.title(), /\(pause\)$/);
      const [download] = await Promise.all([live.waitForEvent('download'),
                                            live.locator('#pf-image').click()]);
      assert.match(download.suggestedFilename(), /^moteur_.*\.png$/);
      const png = fs.readFileSync(await download.path());
      assert.equal(difference(decodePng(png), await nativePicture(program, scenario)), null);
    } finally {
      await live.close();
    }
  });

  test('a link made after opening a link holds both', async () => {
    await openTest(page, `${site.server.url}moteur.html`);
    await play(page, 'left 20 20; tick 40');
    const first = await linkOf(page);
    const other = await site.browser.newPage();
    try {
      await openTest(other, first.replace('?test', ''));
      await play(other, 'right 20 20; tick 9');
      const second = await linkOf(other);
      assert.equal(decodeURIComponent(second.split('#')[1]), 'left 20 20;tick 40;right 20 20;tick 9');
    } finally {
      await other.close();
    }
  });

  test('a long link replays with its progress, then goes on live', async () => {
    const live = await site.browser.newPage();
    try {
      // Two hours of the turning magnet: some 3 s of replay on a fast idle
      // machine, well past the half second after which the progress shows
      // (20 minutes took 0.55 s there, too close to it to be sure).
      await live.goto(`${site.server.url}moteur.html#` +
                      encodeURIComponent('left 20 20;left 20 20;tick 2h').replace(/%3B/g, ';'));
      await live.waitForFunction(() => !document.getElementById('pf-progress').hidden, null,
                                 { timeout: 30000 });
      assert.equal(await disabled(live, 'pf-link'), true);
      await live.waitForFunction(() => window.pfStats.replayMs !== null, null, { timeout: 120000 });
      assert.equal(await shown(live, 'pf-progress'), false);
      assert.equal(await disabled(live, 'pf-link'), false);
      const ticks = await live.evaluate(() => window.pfStats.ticks);
      await live.waitForFunction((t) => window.pfStats.ticks > t + 10, ticks);
    } finally {
      await live.close();
    }
  });

  test('a link of the longest length opens on the runner\'s picture', async () => {
    // 500,000 characters, far more than the module's memory holds at the
    // start: the motor on, paused, then stepped with Right held, as in a
    // long lesson.
    const prefix = 'left%2020%2020;tick%2064;key%20space;', step = 'key%20right%20repeat;';
    const steps = Math.floor((500000 - prefix.length) / step.length);
    let fragment = prefix + step.repeat(steps);
    fragment += ';'.repeat(500000 - fragment.length);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-long-'));
    try {
      for (const program of ['moteur', 'generatrice']) {
        const address = `${site.server.url}${program}.html#${fragment}`;
        await page.goto('about:blank');
        await openTest(page, address);
        await play(page, 'tick 0');
        assert.equal(await shown(page, 'pf-notice'), false);
        // The runner reads the same address from a file, too long for its
        // command line.
        const file = path.join(dir, 'link.txt');
        fs.writeFileSync(file, address + '\n');
        const files = await runner(program, ['--link-file', file, '-e', 'snapshot long.png']);
        assert.equal(difference(await pixels(page), decodePng(files['long.png'])), null, program);
      }
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
    assert.deepEqual(await errorsOf(page), []);
  });

  // Fragments that anyone may send, and what the page must say.
  const kBadLinks = [
    ['cut short', 'left%2020', /incomplet ou abîmé.*« left 20 »/],
    ['cut inside an escape', 'tick%205%2', /abîmé : il contient des caractères/],
    ['an unknown command', 'jump%201', /« jump 1 » n’y est pas compris/],
    ['numbers out of range', 'left%2099999%201', /incomplet ou abîmé/],
    ['too long', ';'.repeat(500001), /trop long.*500 000 caractères/],
    ['too many ticks', 'tick%202h;tick%2061m', /plus de 3 heures d’animation/],
    // 76,040 characters: the module's memory grows while it reads them.
    ['too many ticks, in small ones', 'tick%20100;'.repeat(6912) + 'tick%201',
     /plus de 3 heures d’animation/],
    ['control characters', 'tick%205%00', /caractères/],
    ['a file to write', 'snapshot%20a.png', /« snapshot a.png », ce qu’un lien ne peut pas faire/],
    ['script-like text', '%3Cimg%20src=x%20onerror=alert(1)%3E', /« <img src=x onerror=alert\(1\)> »/],
    ['javascript', 'javascript:alert(1)', /n’y est pas compris/],
  ];

  test('bad links: a French message and the first picture', async () => {
    for (const program of ['moteur', 'generatrice']) {
      const first = await nativePicture(program, 'tick 0');
      for (const [name, fragment, message] of kBadLinks) {
        await page.goto('about:blank'); // not the same page with another fragment
        await openTest(page, `${site.server.url}${program}.html?test#${fragment}`);
        await page.waitForFunction(() => !document.getElementById('pf-notice').hidden);
        const text = (await page.locator('#pf-notice p').textContent()).replace(/[\u00a0\u202f]/g, ' ');
        assert.match(text, message, name);
        assert.match(text, /L’animation démarre depuis le début\./, name);
        assert.equal(difference(await pixels(page), first), null, name);
        // The program goes on from there.
        await play(page, 'tick 5');
      }
    }
    assert.deepEqual(await errorsOf(page), []);
    assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0);
  });

  test('the tools by touch, and from the single file', { skip: cannot('touch') }, async () => {
    const context = await site.browser.newContext({ hasTouch: true });
    const p = await context.newPage();
    try {
      const file = pathToFileURL(path.join(webBuild, 'single', 'moteur.html')).href;
      await openTest(p, file);
      await play(p, 'left 20 20; tick 64');
      for (const id of ['#pf-clip', '#pf-clip', '#pf-image']) {
        const box = await p.locator(id).boundingBox();
        await p.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        if (id === '#pf-clip') await play(p, 'tick 8');
      }
      const link = await linkOf(p);
      assert.ok(link.startsWith(file + '?test#'), link);
      let got = [];
      for (let i = 0; i < 50 && got.length < 2; i++) {
        got = got.concat(await downloads(p));
        if (got.length < 2) await p.waitForTimeout(20);
      }
      assert.deepEqual(got.map((d) => d.name.replace(/_.*\./, '.')), ['moteur.gif', 'moteur.png']);
      const other = await context.newPage();
      await openTest(other, link);
      assert.equal(difference(await pixels(other), await pixels(p)), null);
      await other.close();
    } finally {
      await context.close();
    }
  });

  test('the tools by keyboard', { skip: cannot('playwright') }, async () => {
    await openTest(page, `${site.server.url}generatrice.html`);
    await play(page, 'left 150 480; tick 64');
    await page.focus('#pf-clip');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#pf-clip').getAttribute('aria-pressed'), 'true');
    await play(page, 'tick 8');
    await page.keyboard.press('Space'); // a focused button keeps Space: it stops the clip
    assert.equal(await page.locator('#pf-clip').getAttribute('aria-pressed'), 'false');
    await page.focus('#pf-link');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('pf-share').hidden);
    await page.keyboard.press('Escape');
    assert.equal(await shown(page, 'pf-share'), false);
    assert.equal((await downloads(page)).length, 1);
    // Space reached no program: it is not paused.
    assert.doesNotMatch(await page.title(), /pause/);
  });
});
