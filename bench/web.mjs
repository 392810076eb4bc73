// What the browser pages cost, in headless Chromium, one page at a time in
// the same browser and run:
//   node bench/web.mjs [SECONDS] [--rounds=N] [--viewport=WxH] [SITE...]
// (10 s, one round and 1280 x 720 CSS pixels by default; build-web/
// first). For the two reference pages (bench/web/: a 64 Hz timer alone,
// then also a 60 x 60 patch of a canvas written at each tick, shown as it
// is), each program's scene of bench/scenes/ (clicked as scene-actions of
// the native build gives them) and each program as it opens: the ticks a
// second, the frames a second drawn on the canvas, the pixels a frame drew
// and those of them that changed (where the page counts them), and the CPU
// of all the browser's processes as a share of one core (utime + stime
// from /proc, every process under this one), also over the patch
// reference's measured in the same round, and the resident memory of the
// largest renderer and of the GPU process at the end. The pages show the picture as
// large as the viewport allows: 1.2 times at 1280 x 720, whole at
// 1024 x 640. Then, for one site and one round, the sizes of the module and
// the pages, raw and gzipped; the motor's ticks and frames a second with
// the page's CPU throttled; and when each program's page first draws and
// first ticks after it is asked for.
//
// SITE folders (build-web/site of each tree; by default this tree's) are
// measured side by side: each round takes every site's pages in turn, the
// sites' order reversed every other round, and the medians of the rounds
// are given per site.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, nativeBuild, serve, top, webBuild } from '../tests/web/lib.mjs';

const args = process.argv.slice(2);
const seconds = Number(args.find((a) => /^\d+(\.\d+)?$/.test(a))) || 10;
const option = (name, otherwise) => (args.find((a) => a.startsWith(`--${name}=`)) || `=${otherwise}`)
  .split('=')[1];
const rounds = Number(option('rounds', 1)) || 1;
const [viewWidth, viewHeight] = option('viewport', '1280x720').split('x').map(Number);
const sites = args.filter((a) => !/^\d+(\.\d+)?$/.test(a) && !a.startsWith('--'))
  .map((a) => path.resolve(a));
if (!sites.length) sites.push(path.join(webBuild, 'site'));
const hz = 100; // USER_HZ: the unit of utime and stime in /proc on Linux

// CPU ticks and resident bytes of each process below this one (the browser
// and its helpers), with its kind: browser, renderer, gpu-process, utility...
function browserCpu() {
  const parent = {}, cpu = {}, kind = {}, rss = {};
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
    rss[pid] = Number(f[21]) * 4096;
  }
  const mine = String(process.pid), out = {};
  for (const pid of Object.keys(cpu))
    for (let p = parent[pid]; p && p !== '0' && p !== '1'; p = parent[p])
      if (p === mine) {
        out[pid] = { kind: kind[pid], ticks: cpu[pid], rss: rss[pid] };
        break;
      }
  return out;
}
// The largest resident memory of a process of `kind` in a sample, in MB.
const largest = (sample, kind) =>
  Math.max(0, ...Object.values(sample).filter((p) => p.kind === kind).map((p) => p.rss)) / 1e6;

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
  // As a page opens: the machines still, only the brake's lines redrawn.
  ['moteur, at rest', 'moteur.html', []],
  ['generatrice, at rest', 'generatrice.html', []],
];

// Clicks [button, x, y] given at client coordinates, through the page's
// scale (the client size in the canvas's data; trees before it had the
// canvas at that size).
async function clickScene(page, clicks) {
  for (const [button, x, y] of clicks) {
    const at = await page.evaluate(([x, y]) => {
      const c = document.getElementById('pf-canvas');
      const r = c.getBoundingClientRect();
      const w = Number(c.dataset.width) || c.width, h = Number(c.dataset.height) || c.height;
      return [r.left + (x + 0.5) * r.width / w, r.top + (y + 0.5) * r.height / h];
    }, [x, y]);
    await page.mouse.click(at[0], at[1], { button });
  }
}

// The sites (as site0/, site1/...) and the reference pages from one server.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-web-bench-'));
sites.forEach((site, i) => fs.cpSync(site, path.join(dir, `site${i}`), { recursive: true }));
fs.cpSync(path.join(top, 'bench', 'web'), path.join(dir, 'bench'), { recursive: true });
const server = await serve(dir);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: viewWidth, height: viewHeight } });

// One page's figures over `seconds`.
async function measure(url, clicks) {
  const page = await context.newPage();
  await page.goto(server.url + url);
  await page.waitForFunction(() => window.pfStats && window.pfStats.ticks > 0);
  await clickScene(page, clicks);
  await page.waitForTimeout(2000); // the scene settles, the code is compiled
  const figures = () => page.evaluate(() => [window.pfStats.ticks, window.pfStats.frames || 0,
                                              window.pfStats.drawn || 0, window.pfStats.changed]);
  const s0 = await figures();
  const c0 = browserCpu(), t0 = process.hrtime.bigint();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const c1 = browserCpu(), t1 = process.hrtime.bigint();
  const s1 = await figures();
  await page.close();
  await new Promise((r) => setTimeout(r, 1000)); // its processes go
  const span = Number(t1 - t0) / 1e9, frames = Math.max(1, s1[1] - s0[1]);
  const used = cpuBetween(c0, c1);
  const share = (k) => (used[k] || 0) / hz / span * 100;
  return { ticks: (s1[0] - s0[0]) / span, frames: (s1[1] - s0[1]) / span,
           pixels: (s1[2] - s0[2]) / frames,
           changed: s0[3] === undefined ? NaN : (s1[3] - s0[3]) / frames,
           all: share('all'), browser: share('browser'), renderer: share('renderer'),
           gpu: share('gpu-process'), rendererMb: largest(c1, 'renderer'),
           gpuMb: largest(c1, 'gpu-process') };
}

const median = (a) => {
  const b = a.filter((x) => !Number.isNaN(x)).sort((x, y) => x - y);
  return b.length ? (b.length % 2 ? b[b.length >> 1] : (b[b.length / 2 - 1] + b[b.length / 2]) / 2) : NaN;
};
const fixed = (x, n) => (Number.isNaN(x) ? '' : x.toFixed(n));

console.log(`${seconds} s a page, ${rounds} round(s), ${viewWidth} x ${viewHeight} CSS pixels, ` +
            `Chromium ${browser.version()}, ` +
            `${os.cpus().length} cores (${os.cpus()[0].model})`);
sites.forEach((site, i) => console.log(`site ${i}: ${site}`));
// results[site][page]: one entry a round
const results = sites.map(() => kPages.map(() => []));
for (let round = 0; round < rounds; round++) {
  const order = sites.map((_, i) => i);
  if (round % 2) order.reverse();
  for (const i of order)
    for (let p = 0; p < kPages.length; p++) {
      const [, url, clicks] = kPages[p];
      const r = await measure(url.startsWith('bench/') ? url : `site${i}/${url}`, clicks);
      results[i][p].push(r);
      console.error(`round ${round + 1}, site ${i}, ${kPages[p][0]}: ` +
                    `${r.all.toFixed(2)} % (GPU ${r.gpu.toFixed(2)} %), ${r.ticks.toFixed(2)} ticks/s`);
    }
}
console.log('| Page | Site | Ticks/s | Frames/s | Pixels a frame | Changed a frame | ' +
            'CPU, all processes | over the patch reference | browser | renderer | GPU | ' +
            'memory: renderer, GPU |');
console.log('| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |');
for (let p = 0; p < kPages.length; p++)
  sites.forEach((_, i) => {
    const rs = results[i][p], ref = results[i][1];
    const m = (k) => median(rs.map((r) => r[k]));
    const ratio = median(rs.map((r, j) => r.all / ref[j].all));
    const page = !kPages[p][1].startsWith('bench/');
    console.log(`| ${kPages[p][0]} | ${i} | ${fixed(m('ticks'), 2)} | ` +
                `${page ? fixed(m('frames'), 1) : ''} | ${page ? fixed(m('pixels'), 0) : ''} | ` +
                `${page ? fixed(m('changed'), 0) : ''} | ${fixed(m('all'), 2)} % | ` +
                `${fixed(ratio, 2)} | ${fixed(m('browser'), 2)} % | ${fixed(m('renderer'), 2)} % | ` +
                `${fixed(m('gpu'), 2)} % | ${fixed(m('rendererMb'), 1)}, ${fixed(m('gpuMb'), 1)} MB |`);
  });

if (sites.length > 1 || rounds > 1) {
  await browser.close();
  await server.close();
  fs.rmSync(dir, { recursive: true, force: true });
  process.exit(0);
}

// A slower device, emulated by throttling the page's CPU: frames give way,
// ticks keep their pace as long as the ticks alone fit.
console.log('');
console.log('| moteur, all on, CPU throttled | Ticks/s | Frames/s |');
console.log('| --- | --- | --- |');
{
  const page = await context.newPage();
  await page.goto(server.url + 'site0/moteur.html');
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
// in new pages. The page's figures are looked at every millisecond or so
// (browsers space such timers out to 4 ms at the most).
console.log('');
console.log('| Start, median of 10 loads | First frame, ms | First tick, ms |');
console.log('| --- | --- | --- |');
{
  const watch = () => {
    const look = setInterval(() => {
      const stats = window.pfStats, now = performance.now();
      if (!stats) return;
      if (!window.__firstFrame && stats.frames) window.__firstFrame = now;
      if (!window.__firstTick && stats.ticks) window.__firstTick = now;
      if (window.__firstFrame && window.__firstTick) clearInterval(look);
    }, 1);
  };
  const starts = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await starts.addInitScript(watch);
  for (const program of ['moteur', 'generatrice']) {
    const frames = [], ticks = [];
    for (let i = 0; i < 10; i++) {
      const page = await starts.newPage();
      await page.goto(server.url + 'site0/' + program + '.html');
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
