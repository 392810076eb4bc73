// Wide strokes: the band and the pen's round dots.
//
// A stroke of width w is a band and two round ends. The band is the
// parallelogram between the segment moved to either side by w / 2 along its
// normal, each offset rounded to whole pixels (halves upward), filled with
// the top-left rule. Each end is the pen's dot (see dot_cols), which is also
// the whole of a zero-length stroke. A 30-degree stroke 4 pixels wide is
// thus 9 pixels across on most rows: the rounded offsets widen the band
// beyond the exact capsule, as the Windows rasteriser does.
#include <stdint.h>

#include <algorithm>

#include "gdi/arith.h"
#include "gdi/edges.h"
#include "gdi/raster.h"

namespace pf {
namespace gdi {

namespace {

// The band's sides: the segment moved by (ax, ay) to one side and by
// (cx, cy) to the other.
struct Offsets {
  int64_t ax = 0, ay = 0, cx = 0, cy = 0;
};

// Those of the segment (ex, ey): its normal of length w / 2, each
// coordinate rounded on its own, halves upward.
Offsets band_offsets(int64_t ex, int64_t ey, int w) {
  const int64_t lim = (int64_t)1 << 26;
  if (ex < lim && ex > -lim && ey < lim && ey > -lim) {
    // Doubles are exact enough at these sizes.
    const double dx = (double)ex, dy = (double)ey;
    const double k = (double)w / 2.0 / std::sqrt(dx * dx + dy * dy);
    const double vx = k * dy, vy = -k * dx;
    return {floor_to_int(vx + 0.5), floor_to_int(vy + 0.5),
            floor_to_int(-vx + 0.5), floor_to_int(-vy + 0.5)};
  }
  // Huge strokes in long double, so that they round as short ones do.
  const long double dx = (long double)ex, dy = (long double)ey;
  const long double k = w / 2.0L / std::sqrt(dx * dx + dy * dy);
  const long double vx = k * dy, vy = -k * dx;
  return {(int64_t)std::floor(vx + 0.5L), (int64_t)std::floor(vy + 0.5L),
          (int64_t)std::floor(-vx + 0.5L), (int64_t)std::floor(-vy + 0.5L)};
}

// Row y of the dot of a pen w pixels wide at (x, y0): the box of w x w
// pixels from (x - w / 2, y0 - w / 2), and in it the pixels whose centres
// lie within sqrt(w * w - min(w, 4)) / 2 of the box's centre. Returns the
// columns [lo, hi), empty when lo >= hi. In twice the pixel unit, with X
// and Y the centre's offsets: X * X + Y * Y <= w * w - min(w, 4).
inline __attribute__((always_inline)) void
dot_cols(int64_t x, int64_t y0, int w, int64_t y, int64_t &lo, int64_t &hi) {
  const int64_t W = w, t = y0 - W / 2, l = x - W / 2;
  lo = hi = 0;
  if (y < t || y >= t + W)
    return;
  const int64_t Y = 2 * (y - t) + 1 - W;
  const int64_t q = W * W - std::min<int64_t>(W, 4) - Y * Y;
  if (q < 0)
    return;
  const int64_t m = isqrt(q);
  // X = 2 (x - l) + 1 - W within [-m, m]. Halves by arithmetic shifts,
  // which floor: ceil(n / 2) = (n + 1) >> 1, floor(n / 2) = n >> 1.
  lo = l + ((W - m) >> 1);
  hi = l + ((W - 1 + m) >> 1) + 1;
}

// One side of the band, walked down from its top corner.
struct Side {
  const int64_t *vx, *vy; // the band's corners, in order round it
  int i, step;            // the corner last reached; +1 or -1 round
  int64_t end;            // the row where the current edge ends
  Walk w;

  // Moves on to the edge that crosses row y, passing edges that cross no
  // row or that end above it (clipped rows).
  void reach(int64_t y) {
    while (end <= y) {
      const int j = (i + step) & 3;
      if (vy[j] > y) {
        w = Walk(vx[i], vy[i], vx[j], vy[j], y);
        end = vy[j];
      }
      i = j;
    }
  }
};

} // namespace

void stroke_wide(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 int width, uint32_t pixel) {
  const Rect b = p.bounds();
  if (b.empty() || width < 2)
    return;
  const int64_t W = width, h = W / 2;
  // Rows of the dots, [d0, d0 + W) and [d1, d1 + W), and of the whole.
  const int64_t d0 = y0 - h, d1 = y1 - h;
  int64_t row0 = std::min(d0, d1), row1 = std::max(d0, d1) + W;
  // The band, when the segment has a length: its corners, its rows
  // [band0, band1) and its two sides. Its corners go clockwise on the
  // screen from the segment's start moved by the first offset, whatever
  // the segment: the offsets are the normal's two ends, each rounded by at
  // most half a pixel a coordinate, too little to bring a side of a band at
  // least two pixels wide across the segment. So the band is a convex
  // parallelogram, each of its rows crosses one edge of each side, and
  // going forward from the top corner goes down its right side.
  int64_t vx[4] = {0, 0, 0, 0}, vy[4] = {0, 0, 0, 0};
  int64_t band0 = 0, band1 = 0;
  Side left{vx, vy, 0, -1, 0, Walk()}, right{vx, vy, 0, 1, 0, Walk()};
  if (x0 != x1 || y0 != y1) {
    const Offsets o = band_offsets(x1 - x0, y1 - y0, width);
    vx[0] = x0 + o.ax, vx[1] = x1 + o.ax, vx[2] = x1 + o.cx, vx[3] = x0 + o.cx;
    vy[0] = y0 + o.ay, vy[1] = y1 + o.ay, vy[2] = y1 + o.cy, vy[3] = y0 + o.cy;
    const int top = (int)(std::min_element(vy, vy + 4) - vy);
    band0 = vy[top];
    band1 = *std::max_element(vy, vy + 4);
    left.i = right.i = top;
    left.end = right.end = band0;
    row0 = std::min(row0, band0);
    row1 = std::max(row1, band1);
  }
  row0 = std::max<int64_t>(row0, b.top);
  row1 = std::min<int64_t>(row1, b.bottom);
  // Both dots have the same rows: for pens up to kDotRows wide, worked out
  // once for the call, as columns from the dot's centre, and for half the
  // dot (rows i and W - 1 - i are alike).
  constexpr int kDotRows = 64;
  int64_t dot_lo[kDotRows], dot_hi[kDotRows];
  const bool rows_kept = width <= kDotRows;
  if (rows_kept)
    for (int i = 0; i < (width + 1) / 2; i++) {
      dot_cols(0, h, width, i, dot_lo[i], dot_hi[i]);
      dot_lo[width - 1 - i] = dot_lo[i];
      dot_hi[width - 1 - i] = dot_hi[i];
    }
  auto dot = [&](int64_t x, int64_t yc, int64_t top, int64_t y, int64_t & lo,
                 int64_t & hi) __attribute__((always_inline)) {
    const uint64_t i = (uint64_t)(y - top);
    if (i >= (uint64_t)W)
      return;
    int64_t l, r;
    if (rows_kept) {
      l = x + dot_lo[i];
      r = x + dot_hi[i];
    } else {
      dot_cols(x, yc, width, y, l, r);
    }
    if (l < r)
      lo = std::min(lo, l), hi = std::max(hi, r);
  };
  // Each row: the hull of the band's columns [lo, hi), if it has any, and
  // of both dots' columns.
  auto row = [&](int64_t y, int64_t lo, int64_t hi)
      __attribute__((always_inline)) {
    if (lo >= hi)
      lo = INT64_MAX, hi = INT64_MIN;
    dot(x0, y0, d0, y, lo, hi);
    dot(x1, y1, d1, y, lo, hi);
    p.span(y, lo, hi, pixel);
  };
  for (int64_t y = row0; y < row1;) {
    if (y < band0 || y >= band1) {
      row(y++, 0, 0);
      continue;
    }
    // The band a section at a time: rows that cross the same edge of each
    // side, walked in a tight loop.
    left.reach(y);
    right.reach(y);
    const int64_t end = std::min(std::min(left.end, right.end), row1);
    Walk l = left.w, r = right.w;
    for (; y < end; y++) {
      row(y, l.x(), r.x());
      l.step();
      r.step();
    }
    left.w = l;
    right.w = r;
  }
}

void stroke(Painter &p, const Context &c, int64_t x0, int64_t y0, int64_t x1,
            int64_t y1) {
  if (c.pen_width <= 1)
    line_thin(p, x0, y0, x1, y1, c.pen_pixel);
  else
    stroke_wide(p, x0, y0, x1, y1, c.pen_width, c.pen_pixel);
}

} // namespace gdi
} // namespace pf
