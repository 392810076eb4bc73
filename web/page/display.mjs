// Presenting: the module's picture drawn on the canvas at the browser's
// frames, which give way to ticks when the page falls behind.
import { layout, laidOutRatio } from './layout.mjs';
import { ex, memory, push } from './runtime.mjs';
import { codes } from './codes.mjs';
import { stats } from './stats.mjs';

export const canvas = document.getElementById('pf-canvas');
export const ctx = canvas.getContext('2d', { alpha: false });

// The window's size, from the module's open.
export function openCanvas(width, height) {
  canvas.width = width;
  canvas.height = height;
  image = null;
}

// The module has something new to show: it is drawn at the next frame,
// when the module hands draw() the rectangles that changed.
export function present() {
  stats.presents++;
  askFrame();
}

let image = null; // an ImageData over the module's copy of the picture
export function draw(ptr, width, height, rectsPtr, n) {
  // The module's memory may have grown since: view it again.
  if (!image || image.data.buffer !== memory.buffer || image.data.byteOffset !== ptr ||
      image.width !== width || image.height !== height)
    image = new ImageData(new Uint8ClampedArray(memory.buffer, ptr, width * height * 4),
                          width, height);
  const r = new Int32Array(memory.buffer, rectsPtr, 4 * n);
  for (let i = 0; i < 4 * n; i += 4) {
    ctx.putImageData(image, 0, 0, r[i], r[i + 1], r[i + 2] - r[i], r[i + 3] - r[i + 1]);
    stats.drawn += (r[i + 2] - r[i]) * (r[i + 3] - r[i + 1]);
  }
  stats.frames++;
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
