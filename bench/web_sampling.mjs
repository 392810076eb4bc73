// Which fractional sizes each engine draws as the page's click mapping
// assumes, one engine at a time:
//   PF_ENGINE=chromium|firefox|webkit node bench/web_sampling.mjs
// A 780 x 557 canvas whose every pixel has a colour of its own, scaled with
// nearest-pixel drawing onto the size of the page's rule (web/page/fit.mjs)
// and onto the plain largest size (the space times the fractional scale,
// rounded down), on the screens of a classroom. For each, the device pixels
// whose colour is not that of the pixel pixelAt gives them: where a device
// pixel's centre falls on an edge between two pixels, engines round it
// either way, which the rule's sizes avoid.
import { decodePng, engine, screenshot } from '../tests/web/lib.mjs';
import { pictureSize, pixelAt } from '../web/page/fit.mjs';

const w = 780, h = 557;
// [CSS width, height, device pixel ratio]
const kScreens = [[1920, 1080, 1], [1920, 1080, 1.25], [1366, 768, 1], [390, 844, 3],
                  [844, 390, 2], [1024, 768, 2], [1280, 800, 1.5]];

function html(pw, ph, dpr) {
  return `<!DOCTYPE html><html><body style="margin:0;background:#000">
<canvas id=c width=${w} height=${h} style="position:fixed;left:0;top:0;width:${w}px;height:${h}px;
transform-origin:0 0;image-rendering:crisp-edges;image-rendering:pixelated;
transform:scale(${pw / w / dpr},${ph / h / dpr})"></canvas>
<script>const c = document.getElementById('c').getContext('2d');
const d = c.createImageData(${w}, ${h});
for (let y = 0; y < ${h}; y++) for (let x = 0; x < ${w}; x++) {
  const i = (y * ${w} + x) * 4;
  d.data[i] = x & 255; d.data[i + 1] = y & 255; d.data[i + 2] = (x >> 8) | ((y >> 8) << 4) | 128;
  d.data[i + 3] = 255;
}
c.putImageData(d, 0, 0);</script></body></html>`;
}

const browser = await engine.launch();
try {
  for (const [vw, vh, dpr] of kScreens) {
    if (engine.ratios === 'whole' && !Number.isInteger(dpr)) continue;
    if (vw < (engine.narrowest || 0)) continue;
    const dw = vw * dpr, dh = vh * dpr, s = Math.min(dw / w, dh / h);
    const rule = pictureSize(w, h, dw, dh);
    for (const [name, pw, ph] of [['rule', rule.width, rule.height],
                                  ['plain', Math.floor(w * s), Math.floor(h * s)]]) {
      const page = await browser.newPage({ viewport: { width: vw, height: vh }, deviceScaleFactor: dpr });
      await page.goto('data:text/html;base64,' + Buffer.from(html(pw, ph, dpr)).toString('base64'));
      await new Promise((r) => setTimeout(r, 300));
      const shot = decodePng(await screenshot(page));
      let wrong = 0;
      for (let y = 0; y < ph; y++)
        for (let x = 0; x < pw; x++) {
          const i = (y * shot.width + x) * 3;
          const px = shot.rgb[i] | ((shot.rgb[i + 2] & 3) << 8);
          const py = shot.rgb[i + 1] | (((shot.rgb[i + 2] >> 4) & 3) << 8);
          if (px !== pixelAt(x, w, pw) || py !== pixelAt(y, h, ph)) wrong++;
        }
      console.log(`${engine.name} ${vw} x ${vh} at ${dpr}: ${name} ${pw} x ${ph}, ` +
                  `${wrong} device pixels off`);
      await page.close();
    }
  }
} finally {
  await browser.close();
}
