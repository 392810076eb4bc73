// Sessions on a live page (the real clock) whose frames are made slow: clicks,
// keys, the page's buttons and held keys at the pace of a hurried user, then
// "Lien". Each link reopens, in another page and in the native runner, on the
// picture "Image" gave at the moment "Lien" was pressed, pixel for pixel. A
// tick the page played but did not record, or recorded twice, puts the
// inputs after it on the wrong tick and the picture elsewhere.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { decodePng, difference, engine, errorsOf, fromPage, nativeBuild, openTest,
         siteAndBrowser } from './lib.mjs';

const site = siteAndBrowser();

// Where each program's clicks land and which keys it takes (its targets'
// letters, the pace's keys), in client pixels.
const kPrograms = {
  moteur: {
    clicks: [[20, 20], [85, 290], [350, 133], [350, 447], [260, 290], [255, 465], [765, 349]],
    letters: ['a', 'g', 'h', 'b', 'r', 'f'],
  },
  generatrice: {
    clicks: [[151, 480], [80, 376], [274, 91], [425, 402], [260, 290]],
    letters: ['e', 'g', 'h', 'd', 'r'],
  },
};

// A small generator of numbers, so that every run plays the same sessions.
function random(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (s * 1103515245 + 12345) >>> 0;
    return (s >>> 8) % n;
  };
}

// Session N of a program: about two seconds of steps, each kind of input in
// it. Steps: [wait, ms], [click, button, x, y], [key, key, shift], [hold,
// key, ms] (a key held down, repeating), [button, id] (the page's own).
function session(program, n) {
  const r = random(0x9e3779b9 ^ (n * 7919) ^ (program === 'moteur' ? 1 : 2));
  const p = kPrograms[program];
  // The supply or the wheel on first, so that the picture moves.
  const steps = [['click', 0, ...p.clicks[0]], ['wait', 100 + r(200)]];
  const kinds = ['click', 'key', 'hold', 'button', 'pace'];
  for (let i = 0; i < 10; i++) {
    const kind = i < kinds.length ? kinds[(i + n) % kinds.length] : kinds[r(kinds.length)];
    if (kind === 'click') steps.push(['click', r(3) === 0 ? 2 : 0, ...p.clicks[r(p.clicks.length)]]);
    else if (kind === 'key') steps.push(['key', p.letters[r(p.letters.length)], r(3) === 0]);
    else if (kind === 'hold') steps.push(['hold', r(2) ? 'ArrowRight' : p.letters[r(p.letters.length)],
                                          150 + r(350)]);
    else if (kind === 'button') steps.push(['button', ['pf-pause', 'pf-step', 'pf-slow'][r(3)]]);
    else steps.push(['key', [' ', 'ArrowRight', 'l'][r(3)], false]);
    steps.push(['wait', r(4) === 0 ? 0 : 20 + r(250)]);
  }
  return steps;
}

// Plays STEPS in the page as a user would, then presses "Lien" and "Image"
// in one task, so that no tick comes between them; WORK milliseconds of the
// page's main thread are taken at each frame meanwhile. Returns the link and
// the picture as PNG (base64), both as a user gets them.
function playInPage([steps, work]) {
  const canvas = document.getElementById('pf-canvas');
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  let busy = work > 0;
  const spin = () => {
    if (!busy) return;
    for (const t = performance.now(); performance.now() - t < work;);
    requestAnimationFrame(spin);
  };
  requestAnimationFrame(spin);
  const at = (x, y) => {
    const b = canvas.getBoundingClientRect();
    return { clientX: b.left + (x + 0.5) * b.width / canvas.dataset.width,
             clientY: b.top + (y + 0.5) * b.height / canvas.dataset.height };
  };
  const press = (key, o) => document.dispatchEvent(new KeyboardEvent('keydown', {
    key, code: key === ' ' ? 'Space' : /^[a-z]$/.test(key) ? 'Key' + key.toUpperCase() : key,
    bubbles: true, cancelable: true, ...o,
  }));
  return (async () => {
    for (const [kind, a, b, c] of steps) {
      if (kind === 'wait') {
        await sleep(a);
      } else if (kind === 'click') {
        for (const type of ['pointerdown', 'pointerup'])
          canvas.dispatchEvent(new PointerEvent(type, {
            pointerType: 'mouse', button: a, buttons: type === 'pointerdown' ? (a ? 2 : 1) : 0,
            bubbles: true, cancelable: true, ...at(b, c) }));
      } else if (kind === 'key') {
        press(b ? a.toUpperCase() : a, { shiftKey: !!b });
      } else if (kind === 'hold') {
        press(a, {});
        for (const end = performance.now() + b; performance.now() < end;) {
          await sleep(33);
          press(a, { repeat: true });
        }
      } else {
        document.getElementById(a).click();
      }
    }
    // The picture "Image" downloads, kept here instead of saved.
    let blob = null;
    const create = URL.createObjectURL, save = HTMLAnchorElement.prototype.click;
    URL.createObjectURL = (o) => { blob = o; return create.call(URL, o); };
    HTMLAnchorElement.prototype.click = function () {};
    document.getElementById('pf-link').click();
    const link = document.querySelector('#pf-share input').value;
    document.getElementById('pf-image').click();
    busy = false;
    while (!blob) await sleep(10);
    URL.createObjectURL = create;
    HTMLAnchorElement.prototype.click = save;
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { link, png: btoa(s), ticks: window.pfStats.ticks };
  })();
}

// The runner's picture of LINK, given on its standard input.
function runnerPicture(program, link) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-sessions-'));
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(nativeBuild, 'runner', program + '-runner'),
                        ['--link-file', '-', '-e', 'snapshot out.png'], { cwd: dir });
    let err = '';
    child.stderr.on('data', (d) => { err += d; });
    child.on('error', reject);
    child.on('close', (code) => {
      try {
        if (code !== 0) throw new Error(`runner: exit ${code}: ${err}`);
        resolve(decodePng(fs.readFileSync(path.join(dir, 'out.png'))));
      } catch (e) {
        reject(e);
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });
    child.stdin.end(link + '\n');
  });
}

// How the page is slowed: Chromium's CPU throttling where there is one, and
// work taken from each frame; and a page as it comes.
const kSlow = engine.playwright
  ? [{ rate: 4, work: 0 }, { rate: 4, work: 12 }, { rate: 6, work: 0 }, { rate: 1, work: 25 },
     { rate: 1, work: 0 }]
  : [{ rate: 1, work: 12 }, { rate: 1, work: 25 }];
// Sessions in each engine, and how many pages play at once.
const kCount = engine.playwright ? 20 : engine.name === 'firefox' ? 4 : 3;
const kAtOnce = engine.playwright ? 4 : engine.name === 'firefox' ? 2 : 1;

async function one(n) {
  const program = n % 2 ? 'generatrice' : 'moteur';
  const slow = kSlow[n % kSlow.length];
  const steps = session(program, n);
  const page = await site.browser.newPage();
  const row = { n, program, slow: `x${slow.rate}+${slow.work}ms`, ticks: 0, page: '-',
                runner: '-' };
  try {
    await page.goto(`${site.server.url}${program}.html`);
    await page.waitForFunction(() => window.pfStats.state === 'running' && window.pfStats.ticks > 10);
    if (slow.rate > 1) {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: slow.rate });
    }
    const made = await page.evaluate(playInPage, [steps, slow.work]);
    row.ticks = made.ticks;
    // What the link holds besides ticks: the session's clicks and keys.
    row.inputs = decodeURIComponent(made.link.split('#')[1] || '').split(';')
      .filter((c) => !c.startsWith('tick')).length;
    const want = decodePng(Buffer.from(made.png, 'base64'));
    const other = await site.browser.newPage();
    try {
      await openTest(other, made.link);
      row.page = difference(fromPage(await other.evaluate(() => window.pfTest.pixels())), want) || 'same';
    } finally {
      await other.close();
    }
    row.runner = difference(await runnerPicture(program, made.link), want) || 'same';
    row.errors = (await errorsOf(page)).join('; ');
  } finally {
    await page.close();
  }
  return row;
}

test(`${kCount} live sessions, most of them slowed, reopen from their links on the picture they ` +
     'were made on',
     async (t) => {
  const rows = [];
  for (let n = 0; n < kCount; n += kAtOnce) {
    const batch = [];
    for (let k = n; k < Math.min(kCount, n + kAtOnce); k++) batch.push(one(k));
    rows.push(...await Promise.all(batch));
  }
  const table = rows.map((r) => `${String(r.n).padStart(2)} ${r.program.padEnd(11)} ${r.slow.padEnd(10)} ` +
                                `${String(r.ticks).padStart(5)} ticks ${String(r.inputs).padStart(3)} inputs  ` +
                                `page: ${r.page}  runner: ${r.runner}` +
                                (r.errors ? `  errors: ${r.errors}` : ''));
  for (const line of [engine.name, ...table]) t.diagnostic(line);
  assert.deepEqual(rows.filter((r) => r.page !== 'same' || r.runner !== 'same' || r.errors)
    .map((r) => table[rows.indexOf(r)]), []);
});
