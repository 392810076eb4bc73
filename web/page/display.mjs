// Presenting: the module's picture drawn on the canvas at the browser's
// frames, which give way to ticks when the page falls behind.
import { layout, laidOutRatio } from './layout.mjs';
import { ex, memory, push } from './runtime.mjs';
import { codes } from './codes.mjs';
import { pixelAt } from './fit.mjs';
import { stats } from './stats.mjs';

export const canvas = document.getElementById('pf-canvas');
export const ctx = canvas.getContext('2d', { alpha: false });

// The picture, `client`: the module's window, width x height pixels. At
// one device pixel per pixel or more the canvas has the device pixels the
// picture covers, each given here the colour of the picture's pixel under
// its centre (fit.mjs's pixelAt, where a click lands), and is shown as it
// is: a canvas that the browser scales is redrawn scaled over the whole box
// of each frame's changes, at several times what a copy costs. A reduced
// picture keeps its own size and the browser's smooth scaling.
export const client = { width: 0, height: 0 };

// The window's size, from the module's open: a new picture, drawn whole
// at the next frame.
export function openCanvas(width, height) {
  client.width = canvas.dataset.width = width;
  client.height = canvas.dataset.height = height;
  image = null;
  mapped = null;
  setBacking(width, height);
}

// Along one side, n pixels over `size` device pixels: the pixel of each
// device pixel (`of`) and the first device pixel of each pixel (`first`,
// with first[n] = size).
function side(n, size) {
  const of = new Int32Array(size), first = new Int32Array(n + 1);
  for (let d = 0, p = 0; d < size; d++) {
    of[d] = pixelAt(d, n, size);
    while (p <= of[d]) first[p++] = d;
  }
  first[n] = size;
  return { of: of, first: first };
}
let columns = null, rows = null; // null while the canvas has the picture's size
let mapped = null; // the canvas's size that columns and rows map onto
const kBandRows = 64; // device rows drawn at a time through `band`
let band = null; // an ImageData as wide as the canvas

// The canvas's size in device pixels (the picture's own where it is
// reduced), from the layout. A canvas resized is cleared: it gets the
// whole picture again at once.
export function setBacking(width, height) {
  if (mapped && mapped[0] === width && mapped[1] === height) return;
  mapped = [width, height];
  canvas.width = width;
  canvas.height = height;
  const same = width === client.width && height === client.height;
  columns = same ? null : side(client.width, width);
  rows = same ? null : side(client.height, height);
  band = null;
  if (image) {
    view(imageAt, image.width, image.height);
    put(0, 0, client.width, client.height);
  }
}

// The module has something new to show: it is drawn at the next frame,
// when the module hands draw() the rectangles that changed.
export function present() {
  stats.presents++;
  askFrame();
}

let image = null, imageAt = 0; // an ImageData over the module's copy of the picture
let words = null; // the same pixels, a word each
// The module's memory may have grown since the picture was last viewed:
// it is viewed again.
function view(ptr, width, height) {
  if (image && image.data.buffer === memory.buffer && imageAt === ptr && image.width === width &&
      image.height === height)
    return;
  image = new ImageData(new Uint8ClampedArray(memory.buffer, ptr, width * height * 4), width, height);
  words = new Uint32Array(memory.buffer, ptr, width * height);
  imageAt = ptr;
}
export function draw(ptr, width, height, rectsPtr, n) {
  view(ptr, width, height);
  const r = new Int32Array(memory.buffer, rectsPtr, 4 * n);
  for (let i = 0; i < 4 * n; i += 4) {
    put(r[i], r[i + 1], r[i + 2], r[i + 3]);
    stats.drawn += (r[i + 2] - r[i]) * (r[i + 3] - r[i + 1]);
  }
  stats.frames++;
}

// The picture's rectangle [x0, x1) x [y0, y1) put on the canvas: as it is,
// or each pixel on its device pixels, a band of rows at a time.
function put(x0, y0, x1, y1) {
  if (!columns) {
    ctx.putImageData(image, 0, 0, x0, y0, x1 - x0, y1 - y0);
    return;
  }
  if (!band) band = new ImageData(canvas.width, kBandRows);
  const to = new Uint32Array(band.data.buffer);
  const of = columns.of, left = columns.first[x0], right = columns.first[x1], w = right - left;
  const stride = band.width;
  for (let top = rows.first[y0], bottom = rows.first[y1]; top < bottom; top += kBandRows) {
    const h = Math.min(kBandRows, bottom - top);
    for (let y = 0; y < h; y++) {
      const o = y * stride, source = rows.of[top + y];
      if (y && source === rows.of[top + y - 1]) to.copyWithin(o, o - stride, o - stride + w);
      else
        for (let x = 0, s = source * image.width; x < w; x++) to[o + x] = words[s + of[left + x]];
    }
    ctx.putImageData(band, left, top, 0, 0, w, h);
  }
}

// What the canvas shows, as the picture's pixels ({width, height, rgb});
// a device pixel unlike the others of its pixel is an error.
export function shownPicture() {
  flush();
  const w = client.width, h = client.height;
  const d = new Uint32Array(ctx.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
  const cols = columns || side(w, w), rws = rows || side(h, h);
  const rgb = new Uint8Array(w * h * 3);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      const c = d[rws.first[y] * canvas.width + cols.first[x]];
      for (let dy = rws.first[y]; dy < rws.first[y + 1]; dy++)
        for (let dx = cols.first[x]; dx < cols.first[x + 1]; dx++)
          if (d[dy * canvas.width + dx] !== c)
            throw new Error(`device pixel (${dx}, ${dy}) is not the colour of pixel (${x}, ${y})`);
      const j = (y * w + x) * 3;
      rgb[j] = c & 255;
      rgb[j + 1] = c >> 8 & 255;
      rgb[j + 2] = c >> 16 & 255;
    }
  return { width: w, height: h, rgb: rgb };
}

// Frames give way to ticks: when a tick comes a whole period late (in the
// timers' whole milliseconds), the browser's work of showing frames is
// taking the time, and frames are spaced out (up to kMaxFrameGapMs apart);
// ticks on time bring them back.
const kMaxFrameGapMs = 250;
let frameGap = 0, lastFrame = -Infinity, frameTimer = 0, frameAsked = false;
export function tickCame(lateMs) {
  if (lateMs > Math.ceil(1000 / stats.ticksPerSecond)) frameGap = Math.min(kMaxFrameGapMs, Math.max(2 * frameGap, 20));
  else frameGap = Math.max(0, frameGap - 1);
  checkRatio(); // a still picture draws no frames
}
// Not every change of ratio comes with an event (emulated ones, some
// browsers): each frame drawn and each tick check it.
function checkRatio() {
  if ((window.devicePixelRatio || 1) !== laidOutRatio) layout();
}
function askFrame() {
  if (frameAsked || frameTimer) return;
  const wait = lastFrame + frameGap - performance.now();
  if (wait > 0) {
    frameTimer = setTimeout(function () {
      frameTimer = 0;
      askFrame();
    }, Math.ceil(wait));
    return;
  }
  frameAsked = true;
  requestAnimationFrame(drawFrame);
}

// Every present drawn on the canvas now.
export function flush() {
  if (ex) ex.pf_frame();
}

function drawFrame() {
  frameAsked = false;
  lastFrame = performance.now();
  checkRatio();
  flush();
}

// A canvas whose pixels the browser dropped (memory pressure) gets all of
// them again.
canvas.addEventListener('contextrestored', function () {
  push([codes.event.Expose]);
});
