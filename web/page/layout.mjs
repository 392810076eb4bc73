// The picture's size and place: the client area at the largest whole number
// of device pixels per pixel that fits, placed on whole device pixels so
// that each pixel is a sharp square; only where not even one device pixel
// per pixel fits, smoothly reduced to fit. The controls, in the top right
// corner, have either the strip above the picture or the strip beside it,
// whichever leaves the picture larger (beside it on a phone held sideways).
import { canvas } from './display.mjs';

const kControlGap = 8; // CSS pixels between the controls and the picture
const stage = document.getElementById('pf-stage');
const controls = document.getElementById('pf-controls');

function pictureArea() {
  const r = stage.getBoundingClientRect();
  const b = controls.getBoundingClientRect();
  if (!b.width || !b.height) return [r.left, r.top, r.width, r.height];
  const above = onGrid(b.bottom + kControlGap - r.top), beside = onGrid(r.right - b.left + kControlGap);
  const a = [r.left, r.top + above, r.width, r.height - above];
  const s = [r.left, r.top, r.width - beside, r.height];
  return fit(s) > fit(a) ? s : a;
}
// At least `css` CSS pixels, whole, and whole device pixels too where a few
// more allow it.
function onGrid(css) {
  const dpr = window.devicePixelRatio || 1;
  const c = Math.ceil(css - 1e-6);
  for (let n = c; n < c + 8; n++)
    if (Math.abs(n * dpr - Math.round(n * dpr)) < 1e-6) return n;
  return c;
}
function fit(a) {
  const dpr = window.devicePixelRatio || 1;
  const f = Math.min(a[2] * dpr / canvas.width, a[3] * dpr / canvas.height);
  return f >= 1 ? Math.floor(f) : f;
}
// About half of `spare` device pixels, as whole CSS pixels that are also
// whole device pixels where a few pixels off the centre allow it: browsers
// do not all place a box on the device pixel grid from fractional CSS.
function inset(spare, dpr) {
  const ideal = Math.max(0, Math.floor(spare / 2 / dpr));
  for (let c = ideal; c >= 0 && c > ideal - 8; c--)
    if (Math.abs(c * dpr - Math.round(c * dpr)) < 1e-6) return c;
  return ideal;
}

export let laidOutRatio = 0; // the device pixel ratio of the last layout
export function layout() {
  if (!canvas.width || !canvas.height) return;
  const dpr = laidOutRatio = window.devicePixelRatio || 1;
  const [left, top, width, height] = pictureArea();
  const dw = Math.max(0, Math.floor(width * dpr)), dh = Math.max(0, Math.floor(height * dpr));
  const w = canvas.width, h = canvas.height;
  const k = Math.floor(Math.min(dw / w, dh / h));
  let pw, ph;
  if (k >= 1) {
    pw = w * k;
    ph = h * k;
  } else {
    const s = Math.min(dw / w, dh / h);
    pw = Math.max(1, Math.floor(w * s));
    ph = Math.max(1, Math.floor(h * s));
  }
  canvas.classList.toggle('pf-reduced', k < 1);
  canvas.style.left = left + inset(dw - pw, dpr) + 'px';
  canvas.style.top = top + inset(dh - ph, dpr) + 'px';
  // Laid out at its own size in whole CSS pixels, then scaled: a
  // transform maps it onto exactly pw x ph device pixels, where a
  // fractional CSS size would be rounded by the layout first.
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
  const sx = pw / w / dpr, sy = ph / h / dpr;
  canvas.style.transform = sx === 1 && sy === 1 ? 'none' : 'scale(' + sx + ', ' + sy + ')';
  canvas.dataset.scale = k >= 1 ? String(k) : (pw / w).toFixed(3);
}

let dprQuery = null;
function watchPixelRatio() {
  if (dprQuery) dprQuery.removeEventListener('change', onPixelRatio);
  dprQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
  dprQuery.addEventListener('change', onPixelRatio);
}
function onPixelRatio() {
  watchPixelRatio();
  layout();
}
window.addEventListener('resize', layout);
watchPixelRatio();
// The stage's size in device pixels changes with the ratio too, also where
// the media query above is not told (emulated ratios).
if (window.ResizeObserver) {
  const observer = new ResizeObserver(layout);
  try {
    observer.observe(stage, { box: 'device-pixel-content-box' });
  } catch (e) {
    observer.observe(stage);
  }
}
