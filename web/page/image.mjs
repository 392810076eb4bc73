// The picture's button: the window's pixels as a PNG file, the module's
// pixels rather than the canvas's, which a browser may alter when read back.
import { download, fileName } from './download.mjs';
import { png } from './png.mjs';
import { ex, memory } from './runtime.mjs';

// Pixels of the module (0x00RRGGBB) as {width, height, rgb: R, G, B bytes}.
export function rgbOf(ptr, w, h) {
  const px = new Uint32Array(memory.buffer, ptr, w * h);
  const out = new Uint8Array(w * h * 3);
  for (let i = 0; i < w * h; i++) {
    out[3 * i] = px[i] >> 16;
    out[3 * i + 1] = px[i] >> 8;
    out[3 * i + 2] = px[i];
  }
  return { width: w, height: h, rgb: out };
}
export function windowRgb() {
  return rgbOf(ex.pf_pixels(), ex.pf_width(), ex.pf_height());
}

document.getElementById('pf-image').addEventListener('click', function () {
  if (!ex || !ex.pf_width()) return;
  const name = fileName('png');
  png(windowRgb()).then(function (blob) { download(blob, name); });
});
