// The keyboard and the buttons beside the picture against the native
// runner given the same keys: pause, steps (one press, a key held down),
// slow motion, the targets' letters with and without Shift, a layout whose
// letters are not where QWERTY has them; the buttons by mouse, touch and
// keyboard, their labels and the title; F1's panel; the keys the page keeps
// from the browser.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { againstRunner, cannot, errorsOf, openTest, siteAndBrowser } from './lib.mjs';

const site = siteAndBrowser();
const kBefore = { moteur: 'left 20 20; left 20 20; left 260 290; tick 60',
                  generatrice: 'left 150 480; left 150 480; left 80 376; tick 60' };
const kAfter = 'tick 40';

// Plays kBefore, then `act` on the page, then kAfter, and compares the
// picture with the runner's for kBefore, `keys` and kAfter.
function check(page, program, act, keys, what) {
  return againstRunner(site, page, program,
                       { start: kBefore[program], act, commands: keys, end: kAfter }, what);
}

// A key as a layout other than QWERTY gives it: its meaning and its place.
function dispatch(page, key, code, shiftKey = false) {
  return page.evaluate(([key, code, shiftKey]) => document.body.dispatchEvent(
    new KeyboardEvent('keydown', { key, code, shiftKey, bubbles: true, cancelable: true })),
  [key, code, shiftKey]);
}

// Keys, dialogs, and clicks, taps and focus by selector are playwright's.
describe('keys and buttons', { concurrency: true, skip: cannot('playwright') }, () => {
  describe('the keyboard', { concurrency: 1 }, () => {
    let context, page;
    before(async () => {
      context = await site.browser.newContext({ viewport: { width: 1600, height: 1200 } });
      page = await context.newPage();
    });
    after(async () => { await context.close(); });

    // [program, what the page is given, the runner's commands]
    const kCases = [
      ['moteur', (p) => p.keyboard.press('Space'), 'key space'],
      ['moteur', async (p) => {
        await p.keyboard.press('Space');
        for (let i = 0; i < 3; i++) await p.keyboard.press('ArrowRight');
      }, 'key space; key right; key right; key right'],
      // Held down: the step repeats, Space toggles once.
      ['moteur', async (p) => {
        for (let i = 0; i < 3; i++) await p.keyboard.down('Space');
        await p.keyboard.up('Space');
        for (let i = 0; i < 6; i++) await p.keyboard.down('ArrowRight');
        await p.keyboard.up('ArrowRight');
      }, 'key space' + '; key right'.repeat(6)],
      ['moteur', (p) => p.keyboard.press('l'), 'key l'],
      ['moteur', (p) => p.keyboard.press('L'), 'key shift+l'],
      ['moteur', (p) => p.keyboard.press('f'), 'key f'],
      ['moteur', (p) => p.keyboard.press('Shift+A'), 'key shift+a'],
      ['moteur', (p) => p.keyboard.press('Shift+R'), 'key shift+r'],
      ['moteur', (p) => p.keyboard.press('z'), 'key z'],
      // AZERTY: the key printed A sits where QWERTY has Q, and the reverse.
      ['moteur', (p) => dispatch(p, 'a', 'KeyQ'), 'key a'],
      ['moteur', (p) => dispatch(p, 'A', 'KeyQ', true), 'key shift+a'],
      ['moteur', (p) => dispatch(p, 'q', 'KeyA'), 'key q'],
      ['generatrice', async (p) => {
        await p.keyboard.press('Space');
        await p.keyboard.press('ArrowRight');
        await p.keyboard.press('Space');
        await p.keyboard.press('l');
      }, 'key space; key right; key space; key l'],
      ['generatrice', (p) => p.keyboard.press('e'), 'key e'],
      ['generatrice', (p) => p.keyboard.press('Shift+E'), 'key shift+e'],
      ['generatrice', (p) => p.keyboard.press('Shift+G'), 'key shift+g'],
      ['generatrice', (p) => p.keyboard.press('r'), 'key r'],
    ];
    test('keys give the runner\'s pictures', async () => {
      for (const [program, act, keys] of kCases)
        await check(page, program, act, keys, `${program}: ${keys}`);
    });

    test('the title and the buttons say the pace', async () => {
      await openTest(page, `${site.server.url}moteur.html`);
      const state = () => page.evaluate(() => [document.title,
        document.getElementById('pf-pause').textContent,
        document.getElementById('pf-slow').textContent,
        document.getElementById('pf-canvas').getAttribute('aria-label')]);
      assert.deepEqual(await state(),
                       ['MOTEUR SYNCHRONE', 'Pause', 'Ralenti', 'MOTEUR SYNCHRONE']);
      await page.keyboard.press('Space');
      assert.deepEqual(await state(), ['MOTEUR SYNCHRONE (pause)', 'Reprendre', 'Ralenti',
                                       'MOTEUR SYNCHRONE (pause)']);
      await page.keyboard.press('l');
      assert.deepEqual(await state(), ['MOTEUR SYNCHRONE (pause, lent)', 'Reprendre',
                                       'Vitesse normale', 'MOTEUR SYNCHRONE (pause, lent)']);
      await page.keyboard.press('Space');
      assert.deepEqual(await state(), ['MOTEUR SYNCHRONE (lent)', 'Pause', 'Vitesse normale',
                                       'MOTEUR SYNCHRONE (lent)']);
    });

    test('F1 opens the help panel, in French, and Escape gives the focus back', async () => {
      await openTest(page, `${site.server.url}generatrice.html`);
      await page.focus('#pf-canvas');
      await page.keyboard.press('F1');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'pf-help-panel');
      const text = await page.locator('#pf-help-panel').textContent();
      for (const line of ['Espace : pause, reprise.', 'Flèche droite : un pas',
                          'L : ralenti', 'E : Roue d\'entraînement', 'D : Voltmètre de droite',
                          'courbe verte pour le voltmètre de gauche'])
        assert.ok(text.includes(line), `${line} in ${text}`);
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => [document.getElementById('pf-help-panel').hidden,
                                              document.activeElement.id].join()), 'true,pf-canvas');
      // Nothing of it went to the console.
      assert.deepEqual(await errorsOf(page), []);
    });

    test('the buttons show only while the program runs', async () => {
      const shown = () => page.evaluate(() => ['pf-pause', 'pf-step', 'pf-slow', 'pf-help']
        .map((id) => !document.getElementById(id).hidden));
      await openTest(page, `${site.server.url}moteur.html`);
      assert.deepEqual(await shown(), [true, true, true, true]);
      const broken = await context.newPage();
      try {
        await broken.addInitScript(() => { delete window.WebAssembly; });
        await broken.goto(`${site.server.url}moteur.html`);
        await broken.waitForFunction(() => window.pfStats.state === 'failed');
        assert.deepEqual(await broken.evaluate(() => ['pf-pause', 'pf-step', 'pf-slow', 'pf-help']
          .map((id) => !document.getElementById(id).hidden)), [false, false, false, false]);
      } finally {
        await broken.close();
      }
    });

    test('the page keeps Space, the arrows and F1 from the browser, and only them', async () => {
      await openTest(page, `${site.server.url}moteur.html`);
      const kept = await page.evaluate(() => {
        const out = {};
        const press = (target, init) => {
          const e = new KeyboardEvent('keydown', Object.assign({ bubbles: true, cancelable: true }, init));
          target.dispatchEvent(e);
          return e.defaultPrevented;
        };
        for (const [name, init] of [['space', { key: ' ', code: 'Space' }],
                                    ['down', { key: 'ArrowDown', code: 'ArrowDown' }],
                                    ['right', { key: 'ArrowRight', code: 'ArrowRight' }],
                                    ['f1', { key: 'F1', code: 'F1' }],
                                    ['tab', { key: 'Tab', code: 'Tab' }],
                                    ['ctrl+l', { key: 'l', code: 'KeyL', ctrlKey: true }],
                                    ['f5', { key: 'F5', code: 'F5' }]])
          out[name] = press(document.body, init);
        // A focused button keeps Space: it clicks the button, once.
        out['space on a button'] = press(document.getElementById('pf-step'),
                                         { key: ' ', code: 'Space' });
        return out;
      });
      assert.deepEqual(kept, { space: true, down: true, right: true, f1: true, tab: false,
                               'ctrl+l': false, f5: false, 'space on a button': false });
    });
  });

  // The buttons by mouse, by touch and from the keyboard, each sending its
  // key once.
  for (const [how, options] of [['mouse', {}], ['touch', { hasTouch: true }],
                                ['keyboard', {}]])
    describe(`the buttons by ${how}`, { concurrency: 1 }, () => {
      let context, page;
      before(async () => {
        context = await site.browser.newContext(
          Object.assign({ viewport: { width: 1280, height: 800 } }, options));
        page = await context.newPage();
      });
      after(async () => { await context.close(); });

      const use = async (p, id) => {
        if (how === 'mouse') await p.click('#' + id);
        else if (how === 'touch') await p.tap('#' + id);
        else {
          await p.focus('#' + id);
          await p.keyboard.press(id === 'pf-step' ? 'Enter' : 'Space');
        }
      };
      test('pause, steps, slow motion and resume give the runner\'s pictures', async () => {
        await check(page, 'moteur', async (p) => {
          await use(p, 'pf-pause');
          await use(p, 'pf-step');
          await use(p, 'pf-step');
        }, 'key space; key right; key right', 'paused, two steps');
        await check(page, 'generatrice', async (p) => {
          await use(p, 'pf-slow');
          await use(p, 'pf-pause');
          await use(p, 'pf-step');
          await use(p, 'pf-pause');
        }, 'key l; key space; key right; key space', 'slow, paused, a step, resumed');
      });
    });
});
