// The pages for students who use a screen reader or the keyboard alone:
// axe-core's rules (best practice included) over both programs' pages and
// the index, in each engine; then, in Chromium, what its accessibility
// tree gives a screen reader after a session, the live region's
// announcements over that session, a session by keyboard alone against the
// runner's pictures, the panels and the focus, the bad-link notice, and a
// reload after a link.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { cannot, decodePng, difference, errorsOf, fromPage, nativePicture, openTest, play, screenshot,
         siteAndBrowser, top } from './lib.mjs';

const site = siteAndBrowser();
const kAxe = fs.readFileSync(path.join(top, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
const kRules = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// axe-core's violations on the page as it is: "rule (impact): where".
async function violations(page) {
  await page.evaluate((source) => { (0, eval)(source); }, kAxe);
  return page.evaluate((tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags } })
    .then((r) => r.violations.map((v) =>
      `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)), kRules);
}
const shown = (page, id) => page.evaluate((i) => !document.getElementById(i).hidden, id);
const focused = (page) => page.evaluate(() => document.activeElement.id ||
                                              document.activeElement.getAttribute('aria-label') ||
                                              document.activeElement.textContent);

describe('axe-core', () => {
  let page;
  before(async () => { page = await site.browser.newPage(); });
  after(async () => { await page?.close(); });

  for (const program of ['moteur', 'generatrice']) {
    test(`${program}: the page, its targets' buttons, the help and the link`, async () => {
      await openTest(page, `${site.server.url}${program}.html`);
      assert.deepEqual(await violations(page), [], 'the page');
      await page.evaluate(() => document.querySelector('#pf-targets button').focus());
      assert.deepEqual(await violations(page), [], 'a target focused');
      await page.evaluate(() => document.getElementById('pf-help').click());
      assert.equal(await shown(page, 'pf-help-panel'), true);
      assert.deepEqual(await violations(page), [], 'the help');
      await page.evaluate(() => document.querySelector('#pf-help-panel .pf-close').click());
      await page.evaluate(() => document.getElementById('pf-link').click());
      await page.waitForFunction(() => !document.getElementById('pf-share').hidden);
      assert.deepEqual(await violations(page), [], 'the link');
    });
  }

  test('a bad link\'s notice', async () => {
    await openTest(page, `${site.server.url}moteur.html#tick%20x`);
    assert.equal(await shown(page, 'pf-notice'), true);
    assert.deepEqual(await violations(page), []);
  });

  test('the index, the lesson page', async () => {
    await page.goto(`${site.server.url}index.html`);
    assert.deepEqual(await violations(page), []);
  });
});

// Records the live region's texts from the page's first script on.
function recordAnnouncements(page) {
  return page.addInitScript(() => {
    window.pfSaid = [];
    document.addEventListener('DOMContentLoaded', () => {
      const live = document.getElementById('pf-live');
      new MutationObserver(() => window.pfSaid.push(live.textContent.trim()))
        .observe(live, { childList: true, characterData: true, subtree: true });
    });
  });
}
const said = (page) => page.evaluate(() => window.pfSaid.slice());
// Does ACT, then waits for the live region to say something.
async function andSaid(page, act) {
  const n = (await said(page)).length;
  await act();
  await page.waitForFunction((k) => window.pfSaid.length > k, n);
  return (await said(page)).slice(n).join(' | ');
}

// What a screen reader reads, top to bottom: Chromium's accessibility tree
// without its ignored nodes, a line a node, indented by depth.
async function readOut(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const lines = [];
  const walk = (n, depth) => {
    let d = depth;
    const role = n.role?.value;
    if (!n.ignored && !['generic', 'none', 'InlineTextBox', 'LineBreak'].includes(role) &&
        !(role === 'StaticText' && byId.get(n.parentId)?.name?.value === n.name?.value)) {
      const props = Object.fromEntries((n.properties || []).map((p) => [p.name, p.value.value]));
      const extra = ['level', 'live', 'pressed', 'keyshortcuts', 'modal']
        .filter((k) => props[k] !== undefined && props[k] !== false).map((k) => `${k}=${props[k]}`);
      lines.push('  '.repeat(depth) + [role, JSON.stringify(n.name?.value || ''),
        n.description?.value ? `(${n.description.value})` : '', ...extra].filter(Boolean).join(' '));
      d++;
    }
    for (const c of n.childIds || []) if (byId.has(c)) walk(byId.get(c), d);
  };
  walk(nodes[0], 0);
  return lines;
}

describe('by screen reader and keyboard', { concurrency: 1, skip: cannot('playwright') }, () => {
  let context, page;
  before(async () => {
    context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
    page = await context.newPage();
    await recordAnnouncements(page);
  });
  after(async () => { await context?.close(); });

  test('a session\'s announcements: supply on, pulled into step, brake raised until lost',
    async () => {
      await openTest(page, `${site.server.url}moteur.html`);
      await page.focus('#pf-canvas');
      const heard = [];
      for (let i = 0; i < 3; i++) heard.push(await andSaid(page, () => page.keyboard.press('a')));
      heard.push(await andSaid(page, () => play(page, 'tick 1')));
      heard.push(await andSaid(page, () => play(page, 'tick 700')));
      // The brake a step at a time, a second of the animation between, until
      // the rotor loses the field.
      let steps = 0;
      for (; steps < 80 && !heard.at(-1).includes('décroché'); steps++) {
        heard.push(await andSaid(page, () => page.keyboard.press('f')));
        await play(page, 'tick 64');
        const after = (await said(page)).at(-1);
        if (after !== heard.at(-1)) heard.push(after);
      }
      heard.push(await andSaid(page, () => page.keyboard.press('Space')));
      const expected = [1, 2, 3].map((k) => `Alimentation sous tension, fréquence au cran ${k} sur 10.`)
        .concat(['Le rotor accélère vers la vitesse du champ tournant.',
                 'Le rotor tourne avec le champ tournant, au synchronisme.'])
        .concat(Array.from({ length: steps }, (_, k) => `Frein serré au cran ${k + 1}.`))
        .concat(['Le rotor a décroché : il ne suit plus le champ tournant.', 'Animation en pause.']);
      console.log('What the live region said:\n' + heard.join('\n'));
      assert.deepEqual(heard, expected);
      // Lost once the brake and the friction pass the 30 the field gives at
      // most.
      assert.ok(steps > 55 && steps < 65, `${steps} brake steps`);
      // Nothing said between these: no tick is ever told by itself.
      assert.equal((await said(page)).length, expected.length);

      // The whole state on demand, with the key and with the button.
      const all = await andSaid(page, () => page.keyboard.press('i'));
      assert.equal(all, 'Alimentation sous tension, fréquence au cran 3 sur 10. Aucun champ de ' +
        'bobine affiché. Champ tournant et couple masqués. Le rotor a décroché : il ne suit plus ' +
        'le champ tournant. Frein serré au cran ' + steps + '. Graphique : points de ' +
        'fonctionnement tracés. Animation en pause.');
      assert.equal((await andSaid(page, () => page.click('#pf-describe'))).trim(), all);

      const tree = await readOut(page);
      console.log('What a screen reader reads:\n' + tree.join('\n'));
      const text = tree.join('\n');
      for (const line of [
        /^  navigation "Commandes de l’animation"$/m,
        /^    button "Reprendre" \(Reprendre \(Espace\)\) keyshortcuts=Space$/m,
        /^    button "Recommencer" .* keyshortcuts=Home$/m,
        /^  main ""\n    heading "Moteur synchrone" level=1$/m,
        new RegExp('^    image "MOTEUR SYNCHRONE \\(pause\\)" \\(Alimentation sous tension, ' +
                   'fréquence au cran 3 sur 10\\. .* Frein serré au cran ' + steps + '\\. ' +
                   'Graphique : points de fonctionnement tracés\\.\\)$', 'm'),
        /^    region "Cibles de l’image"\n      list ""$/m,
        /^          button "ALIM, mise sous tension et fréquence" \(Alimentation sous tension, fréquence au cran 3 sur 10\.\) keyshortcuts=A$/m,
        new RegExp('^          button "Frein, clic droit" \\(Frein serré au cran ' + steps +
                   '\\.\\) keyshortcuts=Shift\\+F$', 'm'),
        /^    status "" live=polite$/m,
      ]) assert.match(text, line);
      // The state is the picture's description, not a paragraph read again:
      // its text is read out only where the live region said it.
      assert.equal(tree.filter((l) => /StaticText "Alimentation/.test(l)).length, 1);
      assert.deepEqual(await errorsOf(page), []);
    });

  test('the generator tells each change a student makes, and nothing by itself', async () => {
    await openTest(page, `${site.server.url}generatrice.html`);
    await page.focus('#pf-canvas');
    const heard = [];
    // Shift, a right click: the wheel slows down, a voltage is taken off.
    for (const k of ['e', 'e', 'h', 'Shift+E', 'r', 'd', 'Shift+H'])
      heard.push(await andSaid(page, () => page.keyboard.press(k)));
    await play(page, 'tick 500');
    assert.deepEqual(heard, [
      'Roue d\'entraînement au cran 1 sur 11.', 'Roue d\'entraînement au cran 2 sur 11.',
      'Tension du voltmètre du haut tracée.', 'Roue d\'entraînement au cran 1 sur 11.',
      'Rotor montré par son champ radial.', 'Tensions des voltmètres du haut et de droite tracées.',
      'Tension du voltmètre de droite tracée.']);
    assert.equal((await said(page)).length, heard.length);
  });

  // The keys of a session by keyboard alone, and the runner's commands for
  // the same.
  // Tab until the focus is on what NAME names: an id, an accessible name
  // given as a label, or a button's text.
  async function tabTo(name) {
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press('Tab');
      if (await focused(page) === name) return;
    }
    throw new Error(`no Tab stop for ${name}`);
  }
  const pixels = async () => fromPage(await page.evaluate(() => window.pfTest.pixels()));
  const stateWords = () => page.evaluate(() => document.getElementById('pf-state').textContent);

  // The picture with the keyboard's focus is ringed: the device pixel just
  // outside the middle of each of its sides in sight has the ring's colour.
  test('the picture focused by the keyboard shows its ring', async () => {
    await openTest(page, `${site.server.url}moteur.html`);
    await tabTo('pf-canvas');
    const [l, t, r, b] = await page.evaluate(() => {
      const box = document.getElementById('pf-canvas').getBoundingClientRect();
      return [box.left, box.top, box.right, box.bottom].map((v) => Math.round(v * devicePixelRatio));
    });
    const shot = decodePng(await screenshot(page));
    const at = (p, x, y) => [...p.rgb.subarray((y * p.width + x) * 3, (y * p.width + x) * 3 + 3)];
    const mx = (l + r) >> 1, my = (t + b) >> 1;
    // A side on the window's edge has its ring out of sight.
    const outside = [[mx, t - 1], [mx, b], [l - 1, my], [r, my]]
      .filter(([x, y]) => x >= 0 && y >= 0 && x < shot.width && y < shot.height);
    assert.ok(outside.length >= 2, `the picture fills the window: ${[l, t, r, b]}`);
    for (const [x, y] of outside)
      assert.deepEqual(at(shot, x, y), [0x99, 0xcc, 0xff], `the ring at (${x}, ${y})`);
    // In forced colours (which drop shadows) the ring is still there: just
    // outside the picture, not the colour a few pixels further out.
    await page.emulateMedia({ forcedColors: 'active' });
    const forced = decodePng(await screenshot(page));
    await page.emulateMedia({ forcedColors: 'none' });
    for (const [x, y] of outside) {
      const fx = x + Math.sign(x - mx) * 5, fy = y + Math.sign(y - my) * 5;
      if (fx < 0 || fy < 0 || fx >= forced.width || fy >= forced.height) continue;
      assert.notDeepEqual(at(forced, x, y), at(forced, fx, fy), `the forced ring at (${x}, ${y})`);
    }
  });

  test('everything by keyboard alone, against the runner', async () => {
    await openTest(page, `${site.server.url}moteur.html`);
    const done = [];
    await tabTo('ALIM, mise sous tension et fréquence');
    for (let i = 0; i < 3; i++) await page.keyboard.press('Enter');
    await tabTo('Bobine de gauche');
    await page.keyboard.press('Space');
    await tabTo('Bobine de gauche, clic droit');
    await page.keyboard.press('Enter');
    await tabTo('Bobine du haut');
    await page.keyboard.press('Enter');
    await page.keyboard.press('r'); // a letter, wherever the focus is
    await page.keyboard.press('Shift+F');
    await page.keyboard.press('f');
    await page.keyboard.press('b');
    await tabTo('Remise à zéro du graphique (clic gauche)');
    await page.keyboard.press('Enter');
    done.push('key a; key a; key a; key g; key SHIFT+g; key h; key r; key SHIFT+f; key f; ' +
              'key b; key z');
    await play(page, 'tick 300');
    done.push('tick 300');
    assert.equal(difference(await pixels(), await nativePicture('moteur', done.join('; '))), null,
                 done.join('; '));

    // The help: its panel takes the focus, Escape gives it back.
    const before = await focused(page);
    await page.keyboard.press('F1');
    assert.equal(await focused(page), 'pf-help-panel');
    await page.keyboard.press('Escape');
    assert.equal(await shown(page, 'pf-help-panel'), false);
    assert.equal(await focused(page), before);

    // Pause, two steps, resume, by the buttons.
    await tabTo('pf-pause');
    await page.keyboard.press('Space');
    await tabTo('pf-step');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Space');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter');
    done.push('key space; key right; key right; key space');
    await play(page, 'tick 50');
    done.push('tick 50');
    assert.equal(difference(await pixels(), await nativePicture('moteur', done.join('; '))), null,
                 done.join('; '));

    // A clip and an image, downloaded.
    await tabTo('pf-clip');
    await page.keyboard.press('Enter');
    await play(page, 'tick 16');
    done.push('tick 16');
    await page.keyboard.press('Enter');
    await tabTo('pf-image');
    await page.keyboard.press('Enter');
    const files = [];
    for (let i = 0; i < 100 && files.length < 2; i++) {
      files.push(...(await page.evaluate(() => window.pfTest.downloads())).map((d) => d.name));
      await page.waitForTimeout(20);
    }
    assert.equal(files.length, 2, files.join());
    assert.ok(files.some((f) => f.endsWith('.gif')) && files.some((f) => f.endsWith('.png')));

    // The link: its panel takes the focus in its field, where keys stay.
    await tabTo('pf-link');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement === document.querySelector(
      '#pf-share input')), true);
    const words = await stateWords();
    for (const k of ['ArrowRight', 'a', 'Space', 'Shift+A', 'r']) await page.keyboard.press(k);
    await play(page, 'tick 1');
    done.push('tick 1');
    assert.equal(await stateWords(), words);
    assert.equal(await page.evaluate(() => document.title), 'MOTEUR SYNCHRONE');
    await page.keyboard.press('Escape');
    assert.equal(await shown(page, 'pf-share'), false);
    assert.equal(await focused(page), 'pf-link');
    assert.equal(difference(await pixels(), await nativePicture('moteur', done.join('; '))), null,
                 done.join('; '));

    // Back to the first picture, by the button and by the key.
    for (const how of ['button', 'key']) {
      if (how === 'button') {
        await tabTo('pf-restart');
        await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
      } else {
        await page.focus('#pf-canvas');
        await Promise.all([page.waitForEvent('load'), page.keyboard.press('Home')]);
      }
      await page.waitForFunction(() => window.pfTest);
      await page.evaluate(() => window.pfTest.ready);
      await play(page, 'tick 1');
      assert.equal(difference(await pixels(), await nativePicture('moteur', 'tick 1')), null, how);
      assert.equal(new URL(page.url()).hash, '');
      await play(page, 'left 20 20; tick 10');
    }
    assert.deepEqual(await errorsOf(page), []);
  });

  test('the generator\'s targets by Tab and Enter, against the runner', async () => {
    await openTest(page, `${site.server.url}generatrice.html`);
    for (const name of ['Roue d\'entraînement, accélérer (ralentir)', 'Voltmètre de gauche',
                        'Voltmètre du haut', 'Voltmètre de droite', 'Aimant, son champ',
                        'Voltmètre du haut, clic droit']) {
      await tabTo(name);
      await page.keyboard.press('Enter');
    }
    await page.keyboard.press('e'); // and a letter
    await play(page, 'tick 200');
    const keys = 'key e; key g; key h; key d; key r; key SHIFT+h; key e; tick 200';
    assert.equal(difference(await pixels(), await nativePicture('generatrice', keys)), null);
    assert.equal(await stateWords(), 'Roue d\'entraînement au cran 2 sur 11.\nTensions des ' +
      'voltmètres de gauche et de droite tracées.\nRotor montré par son champ radial.');
  });

  test('a bad link\'s notice says its message and takes the focus', async () => {
    await openTest(page, `${site.server.url}generatrice.html#tick%20x`);
    assert.equal(await focused(page), 'Fermer');
    const notice = await page.evaluate(() => {
      const n = document.getElementById('pf-notice');
      return [n.getAttribute('role'),
              document.getElementById(n.getAttribute('aria-labelledby')).textContent];
    });
    assert.equal(notice[0], 'alertdialog');
    assert.match(notice[1], /Ce lien est incomplet ou abîmé/);
    // It is the first thing Tab reaches after it, and Escape closes it.
    await page.keyboard.press('Escape');
    assert.equal(await shown(page, 'pf-notice'), false);
    assert.equal(await focused(page), 'pf-canvas');
    assert.equal(new URL(page.url()).hash, '');
  });

  test('a reload after a link starts from the first picture, as the page says', async () => {
    await openTest(page, `${site.server.url}moteur.html`);
    await play(page, 'left 20 20; left 20 20; tick 200');
    await page.click('#pf-link');
    const link = await page.evaluate(() => document.querySelector('#pf-share input').value);
    await openTest(page, link);
    await page.waitForFunction(() => location.hash === '');
    assert.match(await page.evaluate(() => window.pfSaid.at(-1)), /^Le lien est ouvert\. Alimentation/);
    await page.reload();
    await page.waitForFunction(() => window.pfTest);
    await page.evaluate(() => window.pfTest.ready);
    await play(page, 'tick 1');
    assert.equal(difference(await pixels(), await nativePicture('moteur', 'tick 1')), null);
    assert.deepEqual(await errorsOf(page), []);
  });
});
