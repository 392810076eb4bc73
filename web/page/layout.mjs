// The picture's size and place: the largest size that fits (fit.mjs),
// placed on whole device pixels so that its pixels are sharp blocks. The
// controls, in the top right corner, have either the strip above the
// picture or the strip beside it, whichever leaves the picture larger
// (beside it on a phone held sideways); the panels (a notice, the link)
// stay in the picture's space, clear of the controls. On a touch screen
// held upright, where turning it would show the picture much larger, a
// hint says so.
import { canvas, client, setBacking } from './display.mjs';
import { pictureSize } from './fit.mjs';

const kControlGap = 8; // CSS pixels between the controls and the picture
const kPanelMargin = 12; // CSS pixels between a panel and the space's edges
const kTurnGain = 1.25; // how much wider the picture sideways shows the hint
const stage = document.getElementById('pf-stage');
const controls = document.getElementById('pf-controls');
const panels = document.querySelectorAll('.pf-panel');
const turnHint = document.getElementById('pf-turn');
// A touch screen: a finger's coarse pointer, or nothing that hovers (some
// engines tell only the one or the other).
const touchScreen = window.matchMedia('(hover: none), (any-pointer: coarse)');

function pictureArea() {
  const r = stage.getBoundingClientRect();
  const b = controls.getBoundingClientRect();
  if (!b.width || !b.height) return [r.left, r.top, r.width, r.height];
  const above = onGrid(b.bottom + kControlGap - r.top), beside = onGrid(r.right - b.left + kControlGap);
  const a = [r.left, r.top + above, r.width, r.height - above];
  const s = [r.left, r.top, r.width - beside, r.height];
  return shown(s) > shown(a) ? s : a;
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
// The picture's size in device pixels in a space `width` x `height` CSS
// pixels large.
function sizeIn(width, height) {
  const dpr = window.devicePixelRatio || 1;
  return pictureSize(client.width || 1, client.height || 1, Math.max(0, Math.floor(width * dpr)),
                     Math.max(0, Math.floor(height * dpr)));
}
// The device pixels the picture covers in the space `a`.
function shown(a) {
  const size = sizeIn(a[2], a[3]);
  return size.width * size.height;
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

// The panels along the bottom of the picture's space, as wide as it allows.
function placePanels(left, width, height) {
  for (const panel of panels) {
    panel.style.left = left + width / 2 + 'px';
    panel.style.width = 'min(40em, ' + Math.max(0, width - 2 * kPanelMargin) + 'px)';
    panel.style.maxHeight = Math.max(0, height - 2 * kPanelMargin) + 'px';
  }
}

const printMedia = window.matchMedia('print');
export let laidOutRatio = 0; // the device pixel ratio of the last layout
// The layout for the screen, or for printing (`printing`, or the print
// media): the canvas then has the picture's own pixels.
export function layout(printing) {
  const [left, top, width, height] = pictureArea();
  placePanels(left, width, height);
  if (!client.width || !client.height) return;
  const dpr = laidOutRatio = window.devicePixelRatio || 1;
  const dw = Math.max(0, Math.floor(width * dpr)), dh = Math.max(0, Math.floor(height * dpr));
  const w = client.width, h = client.height;
  const size = sizeIn(width, height), pw = size.width, ph = size.height;
  const reduced = size.scale < 0;
  canvas.classList.toggle('pf-reduced', reduced);
  canvas.style.left = left + inset(dw - pw, dpr) + 'px';
  canvas.style.top = top + inset(dh - ph, dpr) + 'px';
  // The canvas has the pw x ph device pixels it covers (the picture's own
  // size where reduced), laid out in whole CSS pixels, then scaled: a
  // transform maps it onto exactly those device pixels, where a fractional
  // CSS size would be rounded by the layout first (and at a ratio of 1 no
  // transform is needed).
  if (printing === true || printMedia.matches) setBacking(w, h);
  else setBacking(reduced ? w : pw, reduced ? h : ph);
  const cw = reduced ? w : Math.ceil(pw / dpr), ch = reduced ? h : Math.ceil(ph / dpr);
  canvas.style.width = cw + 'px';
  canvas.style.height = ch + 'px';
  const sx = pw / cw / dpr, sy = ph / ch / dpr;
  canvas.style.transform = sx === 1 && sy === 1 ? 'none' : 'scale(' + sx + ', ' + sy + ')';
  canvas.dataset.scale = size.scale > 0 ? String(size.scale) : (pw / w).toFixed(3);
  // Sideways, the stage's sides swap (the controls' strip aside).
  const r = stage.getBoundingClientRect();
  turnHint.hidden = !(touchScreen.matches && r.height > r.width && !canvas.hidden &&
                      sizeIn(r.height, r.width).width >= kTurnGain * pw);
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
