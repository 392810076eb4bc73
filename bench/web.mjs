// What the browser pages cost, in headless Chromium, one page at a time in
// the same browser and run:
//   node bench/web.mjs [SECONDS]          (10 by default; build-web/ first)
// For the two reference pages (bench/web/: a 64 Hz timer alone, then also a
// 60 x 60 patch of a canvas written at each tick) and each program's scene
// of bench/scenes/ (clicked as scene-actions of the native build gives them):
// the ticks a second, the frames a second drawn on
// the canvas, and the CPU of all the browser's processes as a share of one
// core (utime + stime from /proc, every process under this one). Then the
// sizes of the module and the pages, raw and gzipped; the motor's ticks
// and frames a second with the page's CPU throttled; and when each
// program's page first draws and first ticks after it is asked for.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, nativeBuild, serve, top, webBuild } from '../tests/web/lib.mjs';

const seconds = Number(process.argv[2]) || 10;
const hz = 100; // USER_HZ: the unit of utime and stime in /proc on Linux

// CPU ticks of each process below this one (the browser and its helpers),
// with its kind: browser, renderer, gpu-process, utility...
function browserCpu() {
  const parent = {}, cpu = {}, kind = {};
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const m = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1'));
      kind[pid] = m ? m[1] : 'browser';
    } catch {
      continue;
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent[pid] = f[1];
    cpu[pid] = Number(f[11]) + Number(f[12]);
  }
  const mine = String(process.pid), out = {};
  for (const pid of Object.keys(cpu))
    for (let p = parent[pid]; p && p !== '0' && p !== '1'; p = parent[p])
      if (p === mine) {
        out[pid] = { kind: kind[pid], ticks: cpu[pid] };
        break;
      }
  return out;
}

// CPU used between two samples, by kind and in all ('all'): a process
// that ended in between (the previous page's) counts for nothing, one that
// started counts from zero.
function cpuBetween(before, after) {
  const out = { all: 0 };
  for (const [pid, p] of Object.entries(after)) {
    const d = p.ticks - (before[pid]?.ticks || 0);
    out.all += d;
    out[p.kind] = (out[p.kind] || 0) + d;
  }
  return out;
}

// The clicks [button, x, y] of a scene of bench/scenes/; a page is not
// given keys here, so a scene with one is refused.
const scenes = (name) => execFileSync(path.join(nativeBuild, 'tests', 'scene-actions'), {
  input: fs.readFileSync(path.join(top, 'bench', 'scenes', `${name}.scenario`)), encoding: 'utf8' })
  .trim().split('\n').map((l) => l.split(' ')).filter((a) => a[0] !== 'tick').map((a) => {
    if (a[0] !== 'click') throw new Error(`${name}: '${a.join(' ')}' is not played to a page`);
    return [a[1] === '3' ? 'right' : 'left', Number(a[2]), Number(a[3])];
  });

const kPages = [
  ['reference: 64 Hz timer', 'bench/timer.html', []],
  ['reference: timer + 60x60 canvas patch', 'bench/canvas.html', []],
  ['moteur, all on', 'moteur.html', scenes('moteur')],
  ['generatrice, magnet', 'generatrice.html', scenes('generatrice_aimant')],
  ['generatrice, field', 'generatrice.html', scenes('generatrice_champ')],
];

// Clicks [button, x, y] given at client coordinates, through the page's scale.
async function clickScene(page, clicks) {
  for (const [button, x, y] of clicks) {
    const at = await page.evaluate(([x, y]) => {
      const c = document.getElementById('pf-canvas');
      const r = c.getBoundingClientRect();
      return [r.left + (x + 0.5) * r.width / c.width, r.top + (y + 0.5) * r.height / c.height];
    }, [x, y]);
    await page.mouse.click(at[0], at[1], { button });
  }
}

// The site and the reference pages from one server.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-web-bench-'));
fs.cpSync(path.join(webBuild, 'site'), dir, { recursive: true });
fs.cpSync(path.join(top, 'bench', 'web'), path.join(dir, 'bench'), { recursive: true });
const server = await serve(dir);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });

console.log(`${seconds} s a page, Chromium ${browser.version()}, ${os.cpus().length} cores ` +
            `(${os.cpus()[0].model})`);
console.log('| Page | Ticks/s | Frames/s | Pixels a frame | CPU, all processes | browser | renderer | GPU |');
console.log('| --- | --- | --- | --- | --- | --- | --- | --- |');
for (const [name, url, clicks] of kPages) {
  const page = await context.newPage();
  await page.goto(server.url + url);
  await page.waitForFunction(() => window.pfStats && window.pfStats.ticks > 0);
  await clickScene(page, clicks);
  await page.waitForTimeout(2000); // the scene settles, the code is compiled
  const s0 = await page.evaluate(() => [window.pfStats.ticks, window.pfStats.frames || 0, window.pfStats.drawn || 0]);
  const c0 = browserCpu(), t0 = process.hrtime.bigint();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const c1 = browserCpu(), t1 = process.hrtime.bigint();
  const s1 = await page.evaluate(() => [window.pfStats.ticks, window.pfStats.frames || 0,
                                         window.pfStats.drawn || 0]);
  const span = Number(t1 - t0) / 1e9;
  const ref = url.startsWith('bench/');
  const frames = ref ? '' : ((s1[1] - s0[1]) / span).toFixed(1);
  const pixels = ref ? '' : Math.round((s1[2] - s0[2]) / Math.max(1, s1[1] - s0[1]));
  const used = cpuBetween(c0, c1);
  const share = (k) => `${((used[k] || 0) / hz / span * 100).toFixed(2)} %`;
  console.log(`| ${name} | ${((s1[0] - s0[0]) / span).toFixed(2)} | ${frames} | ${pixels} | ` +
              `${share('all')} | ${share('browser')} | ${share('renderer')} | ` +
              `${share('gpu-process')} |`);
  await page.close();
  await new Promise((r) => setTimeout(r, 1000)); // its processes go
}

// A slower device, emulated by throttling the page's CPU: frames give way,
// ticks keep their pace as long as the ticks alone fit.
console.log('');
console.log('| moteur, all on, CPU throttled | Ticks/s | Frames/s |');
console.log('| --- | --- | --- |');
{
  const page = await context.newPage();
  await page.goto(server.url + 'moteur.html');
  await page.waitForFunction(() => window.pfStats && window.pfStats.ticks > 0);
  await clickScene(page, kPages[2][2]);
  const cdp = await context.newCDPSession(page);
  for (const rate of [1, 10, 20, 30]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.waitForTimeout(1000);
    const a = await page.evaluate(() => [window.pfStats.ticks, window.pfStats.frames, performance.now()]);
    await page.waitForTimeout(seconds * 500);
    const b = await page.evaluate(() => [window.pfStats.ticks, window.pfStats.frames, performance.now()]);
    const span = (b[2] - a[2]) / 1000;
    console.log(`| ${rate} times slower | ${((b[0] - a[0]) / span).toFixed(1)} | ` +
                `${((b[1] - a[1]) / span).toFixed(1)} |`);
  }
  await page.close();
}

// The start: the moments (performance.now(), from the navigation) the
// page first draws a frame and first takes a tick, the median of 10 loads
// in new pages. The page's figures are watched as it writes them.
console.log('');
console.log('| Start, median of 10 loads | First frame, ms | First tick, ms |');
console.log('| --- | --- | --- |');
{
  const watch = () => {
    let stats;
    Object.defineProperty(window, 'pfStats', { configurable: true, get: () => stats, set: (v) => {
      stats = v;
      for (const [key, mark] of [['ticks', '__firstTick'], ['frames', '__firstFrame']]) {
        let n = v[key];
        Object.defineProperty(v, key, { get: () => n, set: (m) => {
          if (!n && m) window[mark] = performance.now();
          n = m;
        } });
      }
    } });
  };
  const starts = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await starts.addInitScript(watch);
  for (const program of ['moteur', 'generatrice']) {
    const frames = [], ticks = [];
    for (let i = 0; i < 10; i++) {
      const page = await starts.newPage();
      await page.goto(server.url + program + '.html');
      await page.waitForFunction(() => window.__firstTick && window.__firstFrame);
      const [f, t] = await page.evaluate(() => [window.__firstFrame, window.__firstTick]);
      frames.push(f);
      ticks.push(t);
      await page.close();
    }
    const median = (a) => a.sort((x, y) => x - y)[a.length >> 1].toFixed(0);
    console.log(`| ${program}.html | ${median(frames)} | ${median(ticks)} |`);
  }
  await starts.close();
}

await browser.close();
await server.close();
fs.rmSync(dir, { recursive: true, force: true });

const size = (f) => {
  const b = fs.readFileSync(path.join(webBuild, f));
  return `${(b.length / 1024).toFixed(0)} KiB, ${(zlib.gzipSync(b, { level: 9 }).length / 1024).toFixed(0)} KiB gzipped`;
};
console.log('');
for (const f of ['site/moteur.wasm', 'site/generatrice.wasm', 'site/pf.js', 'site/moteur.html',
                 'single/moteur.html', 'single/generatrice.html'])
  console.log(`${f}: ${size(f)}`);
