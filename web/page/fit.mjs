// The picture's size on the screen, and the picture's pixel under a point:
// pure functions of sizes in device pixels, shared by the layout and the
// input.
//
// A picture of w x h pixels in a space of dw x dh device pixels is drawn at
// the largest size that fits. A whole number k of device pixels per pixel
// keeps every pixel a square, all alike; where the largest whole scale
// leaves much of the space unused (a 1920 x 1080 projector holds the 780 x
// 557 picture at scale 1 only), the picture takes the whole space at a
// fractional scale instead, drawn with the nearest pixel: every pixel a
// block of n or n + 1 device pixels (n the whole part of the scale), so
// that it stays sharp. Below one device pixel per pixel it is reduced to
// fit, smoothly.
//
// Nearest-pixel drawing takes, for each device pixel, the picture's pixel
// under that device pixel's centre. A fractional width is chosen so that no
// centre falls exactly on the edge between two pixels (w / gcd(width, w)
// odd), where engines could round either way: the picture each engine
// shows, and the pixel a click lands on, are then the same everywhere.

// A whole scale is kept while it draws the picture at least this share of
// the width that the largest fractional scale would: 2 in place of 2.2,
// not 1 in place of 1.9.
export const kWholeShare = 0.9;

function gcd(a, b) {
  while (b) [a, b] = [b, a % b];
  return a;
}

// One side of a fractional size: at most `most` device pixels, and no
// device pixel's centre on an edge between two of the `n` pixels.
function fractionalSide(n, most) {
  for (let size = most; size > n; size--)
    if ((n / gcd(size, n)) % 2 === 1) return size;
  return n;
}

// The picture's size in device pixels, {width, height}, with `scale` the
// whole number of device pixels per pixel, or 0 where the scale is
// fractional, or -1 where the picture is reduced.
export function pictureSize(w, h, dw, dh) {
  const s = Math.min(dw / w, dh / h);
  if (!(s >= 1)) {
    const f = Math.max(0, s) || 0;
    return { width: Math.max(1, Math.floor(w * f)), height: Math.max(1, Math.floor(h * f)),
             scale: -1 };
  }
  const k = Math.floor(s);
  const width = fractionalSide(w, Math.min(dw, Math.floor(w * s)));
  const height = fractionalSide(h, Math.min(dh, Math.floor(h * s)));
  if (k * w >= kWholeShare * width) return { width: k * w, height: k * h, scale: k };
  return { width, height, scale: 0 };
}

// The picture's pixel (0 to n - 1) shown at the device pixel `device` (an
// offset in device pixels from the picture's edge, fractions dropped) when
// n pixels are drawn over `size` device pixels: the one under that device
// pixel's centre. At whole scales, device / scale. A device pixel's corner
// reached through CSS pixels may come a hair short of it (engines give
// pointer coordinates as 32-bit floats, 313.67 for 313 + 2 / 3): the offset
// is taken to a hundredth of a device pixel first.
export function pixelAt(device, n, size) {
  const p = Math.floor((Math.floor(device + 0.01) + 0.5) * n / size);
  return Math.min(Math.max(p, 0), n - 1);
}

// The device pixels [first, last] that show the picture's pixel p: the
// inverse of pixelAt, for the tests and for placing points on a pixel.
export function devicePixelsOf(p, n, size) {
  return [Math.ceil(p * size / n - 0.5) + 0, Math.ceil((p + 1) * size / n - 0.5) - 1]; // + 0: not -0
}
