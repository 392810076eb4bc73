// The picture's size rule and the pixel under a point (web/page/fit.mjs),
// without a browser: the size chosen for the screens of a classroom, and
// over a sweep of spaces the properties the page relies on: it fits, a
// whole scale is kept where it nearly fills the space, every pixel is a
// block of n or n + 1 device pixels, and a point maps to the pixel shown
// there (at whole scales, as before: device pixel / scale).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { devicePixelsOf, kWholeShare, pictureSize, pixelAt } from '../../web/page/fit.mjs';
// The programs' client size.
const kWidth = 780, kHeight = 557;

describe('picture size', () => {
  // [space in device pixels, expected {width, height, scale}]
  const kCases = [
    [[1920, 1080], { width: 1512, height: 1080, scale: 0 }], // a projector: 1.94, not 1
    [[2400, 1350], { width: 1888, height: 1350, scale: 0 }], // the same at ratio 1.25
    [[1600, 1160], { width: 1560, height: 1114, scale: 2 }], // 2.05: the whole scale 2
    [[780, 557], { width: 780, height: 557, scale: 1 }], // exactly one
    [[1560, 1114], { width: 1560, height: 1114, scale: 2 }], // exactly two
    [[1740, 2000], { width: 1740, height: 1242, scale: 0 }], // 2.23: past 2 / 0.9
    [[1716, 2000], { width: 1560, height: 1114, scale: 2 }], // 2.2 keeps 2
    [[390, 300], { width: 390, height: 278, scale: -1 }], // reduced to fit
    [[0, 0], { width: 1, height: 1, scale: -1 }],
  ];
  for (const [[dw, dh], expected] of kCases)
    test(`${dw} x ${dh}`, () => assert.deepEqual(pictureSize(kWidth, kHeight, dw, dh), expected));

  test('over a sweep of spaces: fits, largest, sharp', () => {
    for (let dw = kWidth; dw <= 4200; dw += 13) {
      for (let dh = kHeight; dh <= 2600; dh += 17) {
        const at = `${dw} x ${dh}`;
        const { width, height, scale } = pictureSize(kWidth, kHeight, dw, dh);
        assert.ok(width <= dw && height <= dh, at);
        const s = Math.min(dw / kWidth, dh / kHeight), k = Math.floor(s);
        const largest = Math.floor(kWidth * s);
        if (scale > 0) {
          assert.equal(scale, k, at);
          assert.ok(k * kWidth >= kWholeShare * (largest - 3), at);
        } else {
          assert.equal(scale, 0, at);
          assert.ok(k * kWidth < kWholeShare * largest, at);
          // Within a few device pixels of the largest of the same shape.
          assert.ok(width > largest - 4 && height > Math.floor(kHeight * s) - 4, at);
        }
      }
    }
  });
});

describe('pixel under a point', () => {
  // Every pixel a block of n or n + 1 device pixels, the blocks in order
  // and covering the picture's device pixels; devicePixelsOf gives them, and
  // no device pixel's centre is on an edge.
  function checkSide(n, size) {
    const lo = Math.floor(size / n), hi = Math.ceil(size / n);
    let d = 0;
    for (let p = 0; p < n; p++) {
      const [first, last] = devicePixelsOf(p, n, size);
      assert.equal(first, d, `${n} over ${size}: pixel ${p} starts at ${first}, not ${d}`);
      const block = last - first + 1;
      assert.ok(block === lo || block === hi, `${n} over ${size}: pixel ${p} ${block} wide`);
      for (; d <= last; d++) {
        assert.equal(pixelAt(d, n, size), p);
        // No centre on an edge between two pixels, where engines differ.
        assert.notEqual((2 * d + 1) * n % (2 * size), 0, `${n} over ${size}: device pixel ${d}`);
      }
      // A fraction within the device pixel changes nothing, nor a hair
      // short of its corner.
      assert.equal(pixelAt(last + 0.98, n, size), p);
      assert.equal(pixelAt(first - 0.0002, n, size), p);
    }
    assert.equal(d, size);
  }

  test('whole scales: device pixel / scale, as before', () => {
    for (const k of [1, 2, 3, 4])
      for (let d = 0; d < kWidth * k; d++) assert.equal(pixelAt(d, kWidth, kWidth * k), Math.floor(d / k));
  });

  test('the sizes chosen: blocks of n or n + 1, each on its pixel', () => {
    const sides = new Set();
    for (let dw = kWidth; dw <= 4200; dw += 13) {
      const { width, height } = pictureSize(kWidth, kHeight, dw, dw);
      sides.add(`${kWidth} ${width}`);
      sides.add(`${kHeight} ${height}`);
    }
    for (const side of sides) checkSide(...side.split(' ').map(Number));
  });

  test('outside the picture: its edge pixels', () => {
    assert.equal(pixelAt(-3, kWidth, 1512), 0);
    assert.equal(pixelAt(1512, kWidth, 1512), kWidth - 1);
  });
});
