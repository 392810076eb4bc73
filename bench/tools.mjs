// What the page's tools cost, in headless Chromium (build-web/ and npm ci
// first):
//   node bench/tools.mjs [RUNS]        (3 by default; medians)
// - links of 5, 45 and 120 minutes of the motor with every display on
//   (bench/scenes/moteur.scenario): the time from opening the page to the
//   end of the replay, as the page measures it;
// - a clip recorded in a live page: the ticks a second meanwhile;
// - a clip of 10 minutes, its longest, played on the test mode's virtual
//   clock: the time it takes, its size, and the renderer's peak memory
//   against the same page without a clip.
import fs from 'node:fs';
import path from 'node:path';
import { launch, serve, top, webBuild } from '../tests/web/lib.mjs';

const runs = Number(process.argv[2]) || 3;
// The scene as it is written: the page reads it with the scenario grammar,
// from a link or in the test mode.
const scene = fs.readFileSync(path.join(top, 'bench', 'scenes', 'moteur.scenario'), 'utf8');

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// The renderers' peak resident memory (VmHWM), in MB, of the processes
// below this one.
function rendererPeak() {
  let peak = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes('--type=renderer')) continue;
      const m = /VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (m) peak = Math.max(peak, Number(m[1]) / 1024);
    } catch {
      continue;
    }
  }
  return peak;
}

const server = await serve(path.join(webBuild, 'site'));
const browser = await launch();
try {
  console.log('Links of the motor, every display on: time to open');
  for (const minutes of [5, 45, 120]) {
    const fragment = encodeURIComponent(`${scene};tick ${minutes}m`).replace(/%3B/g, ';');
    const times = [];
    let second = 0; // the module's ticks a second
    for (let r = 0; r < runs; r++) {
      const page = await browser.newPage();
      const start = Date.now();
      await page.goto(`${server.url}moteur.html#${fragment}`);
      await page.waitForFunction(() => window.pfStats.replayMs !== null, null,
                                 { timeout: 600000, polling: 50 });
      const opened = (Date.now() - start) / 1000;
      const replay = await page.evaluate(() => window.pfStats.replayMs / 1000);
      second = await page.evaluate(() => window.pfStats.ticksPerSecond);
      times.push([opened, replay]);
      await page.close();
    }
    const ticks = minutes * 60 * second;
    const open = median(times.map((t) => t[0])), replay = median(times.map((t) => t[1]));
    console.log(`  ${minutes} min (${ticks} ticks): open ${open.toFixed(2)} s, replay ` +
                `${replay.toFixed(2)} s, ${Math.round(ticks / replay)} ticks/s ` +
                `(runs: ${times.map((t) => t[0].toFixed(2)).join(', ')})`);
  }

  console.log('A clip recorded live: ticks a second');
  {
    const rates = [];
    for (let r = 0; r < runs; r++) {
      const page = await browser.newPage();
      await page.goto(`${server.url}moteur.html#${encodeURIComponent(scene).replace(/%3B/g, ';')}`);
      await page.waitForFunction(() => window.pfStats.replayMs !== null);
      await page.waitForTimeout(2000);
      await page.click('#pf-clip');
      const a = await page.evaluate(() => [window.pfStats.ticks, performance.now()]);
      await page.waitForTimeout(10000);
      const b = await page.evaluate(() => [window.pfStats.ticks, performance.now()]);
      await page.click('#pf-clip');
      rates.push((b[0] - a[0]) / ((b[1] - a[1]) / 1000));
      await page.close();
    }
    console.log(`  ${median(rates).toFixed(1)} ticks/s (runs: ${rates.map((v) => v.toFixed(1)).join(', ')})`);
  }

  console.log('A clip of 10 minutes on the virtual clock');
  for (const withClip of [false, true]) {
    const sizes = [], times = [], peaks = [], modules = [];
    for (let r = 0; r < runs; r++) {
      // A browser of its own, so that its renderer's peak is this page's.
      const own = await launch();
      const page = await own.newPage();
      await page.goto(`${server.url}moteur.html?test`);
      await page.evaluate(() => window.pfTest.ready);
      await page.evaluate((s) => window.pfTest.run(s + ';tick 200'), scene);
      if (withClip) await page.click('#pf-clip');
      const start = Date.now();
      await page.evaluate(() => window.pfTest.run('tick 10m'));
      times.push((Date.now() - start) / 1000);
      peaks.push(rendererPeak());
      modules.push(await page.evaluate(() => window.pfStats.moduleBytes / 1048576));
      if (withClip) {
        const d = await page.evaluate(() => window.pfTest.downloads());
        sizes.push(Buffer.from(d[0].base64, 'base64').length);
      }
      await own.close();
    }
    const t = median(times);
    console.log(`  ${withClip ? 'with the clip' : 'no clip'}: ${t.toFixed(2)} s, ` +
                `${Math.round(38400 / t)} ticks/s, renderer peak ${median(peaks).toFixed(1)} MB, ` +
                `module's memory ${median(modules).toFixed(1)} MiB` +
                (withClip ? `, clip ${(median(sizes) / 1e6).toFixed(2)} MB` : ''));
  }
} finally {
  await browser.close();
  await server.close();
}
