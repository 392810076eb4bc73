// Wide strokes: the band and the pen's round dots.
//
// A stroke of width w is a band and two round ends. The band is the
// parallelogram between the segment moved to either side by w / 2 along its
// normal, each offset rounded to whole pixels (halves upward), filled with
// the top-left rule. Each end is the pen's dot (see dot_cols), which is also
// the whole of a zero-length stroke. A 30-degree stroke 4 pixels wide is
// thus 9 pixels across on most rows: the rounded offsets widen the band
// beyond the exact capsule, as the Windows rasteriser does.
#include <limits>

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
void dot_cols(int64_t x, int64_t y0, int w, int64_t y, int64_t &lo,
              int64_t &hi) {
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

// The dot's columns from its centre, row by row from its top, for every
// width up to kDotWidths, worked out once on first use.
constexpr int kDotWidths = 64;
struct DotTable {
  int32_t lo[kDotWidths + 1][kDotWidths], hi[kDotWidths + 1][kDotWidths];
  DotTable() {
    for (int w = 2; w <= kDotWidths; w++)
      for (int i = 0; i < w; i++) {
        int64_t l, z;
        dot_cols(0, w / 2, w, i, l, z);
        lo[w][i] = (int32_t)l;
        hi[w][i] = (int32_t)z;
      }
  }
};

const DotTable &dot_table() {
  static const DotTable t;
  return t;
}

template <class Writer>
inline __attribute__((always_inline)) void
stroke_rows(Writer &out, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
            int width, const Offsets &o, const Rect &b) {
  const int64_t W = width, h = W / 2;
  const bool band = x0 != x1 || y0 != y1;
  const int64_t ax = o.ax, ay = o.ay, cx = o.cx, cy = o.cy;
  // The dots' rows [d0, d0 + W) and [d1, d1 + W); the band's rows
  // [bt, bb), between its lowest and highest corner.
  const int64_t d0 = y0 - h, d1 = y1 - h;
  int64_t bt = 0, bb = 0;
  if (band) {
    bt = std::min({y0 + ay, y0 + cy, y1 + ay, y1 + cy});
    bb = std::max({y0 + ay, y0 + cy, y1 + ay, y1 + cy});
  }
  int64_t row0 = std::min(d0, d1), row1 = std::max(d0, d1) + W;
  if (band) {
    row0 = std::min(row0, bt);
    row1 = std::max(row1, bb);
  }
  row0 = std::max<int64_t>(row0, b.top);
  row1 = std::min<int64_t>(row1, b.bottom);
  if (row0 >= row1)
    return;

  const bool table = width <= kDotWidths;
  const int32_t *dot_lo = nullptr, *dot_hi = nullptr;
  if (table) {
    const DotTable &t = dot_table();
    dot_lo = t.lo[width];
    dot_hi = t.hi[width];
  }
  // Widens [lo, hi) to the dot at (x, yc) on row y, if it has pixels there.
  // Everything here is inlined into one loop per section, so that the
  // writer's state stays in registers.
  auto dot = [&](int64_t x, int64_t yc, int64_t top, int64_t y, int64_t & lo,
                 int64_t & hi) __attribute__((always_inline)) {
    const uint64_t i = (uint64_t)(y - top);
    if (i >= (uint64_t)W)
      return;
    int64_t l, z;
    if (table) {
      l = x + dot_lo[i];
      z = x + dot_hi[i];
    } else {
      dot_cols(x, yc, width, y, l, z);
    }
    if (l < z)
      lo = std::min(lo, l), hi = std::max(hi, z);
  };
  constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
  constexpr int64_t kNoneHi = std::numeric_limits<int64_t>::min();

  // The band's rows. Each row is the hull of the band's span and of the
  // dots' where a dot reaches it, as when every edge and both dots were
  // tested on every row.
  // Whether every column lies within the clip's: the band's crossings lie
  // between its corners' columns, the dots within their boxes.
  int64_t xmin = std::min(x0, x1) - h, xmax = std::max(x0, x1) - h + W;
  if (band) {
    xmin = std::min({xmin, x0 + ax, x0 + cx, x1 + ax, x1 + cx});
    xmax = std::max({xmax, x0 + ax, x0 + cx, x1 + ax, x1 + cx});
  }
  const bool inside = xmin >= b.left && xmax <= b.right;
  const int64_t brow0 = band ? std::max(row0, bt) : row1;
  const int64_t brow1 = band ? std::min(row1, bb) : row1;
  if (brow0 < brow1) {
    const Vertex v[4] = {{x0 + ax, y0 + ay},
                         {x1 + ax, y1 + ay},
                         {x1 + cx, y1 + cy},
                         {x0 + cx, y0 + cy}};
    int top = 0;
    for (int i = 1; i < 4; i++)
      if (v[i].y < v[top].y)
        top = i;
    walk_chains(
        v, 4, top, brow0, brow1,
        [&](int64_t y, int64_t end, Walk & wa, Walk & wb)
            __attribute__((always_inline)) {
              out.run(
                  y, end, inside,
                  [&](int64_t r, int64_t & lo, int64_t & hi)
                      __attribute__((always_inline)) {
                        lo = std::min(wa.x(), wb.x());
                        hi = std::max(wa.x(), wb.x());
                        wa.step();
                        wb.step();
                        if (lo >= hi)
                          lo = kNone, hi = kNoneHi;
                        dot(x0, y0, d0, r, lo, hi);
                        dot(x1, y1, d1, r, lo, hi);
                      });
            });
  }
  // Rows above and below the band: the dots alone.
  auto dots_only = [&](int64_t from, int64_t to)
      __attribute__((always_inline)) {
    out.run(
        from, to, inside,
        [&](int64_t r, int64_t & lo, int64_t & hi)
            __attribute__((always_inline)) {
              lo = kNone, hi = kNoneHi;
              dot(x0, y0, d0, r, lo, hi);
              dot(x1, y1, d1, r, lo, hi);
            });
  };
  if (brow0 < brow1) {
    dots_only(row0, brow0);
    dots_only(brow1, row1);
  } else {
    dots_only(row0, row1);
  }
}

} // namespace

void stroke_wide(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 int width, uint32_t pixel) {
  const Rect &b = p.bounds();
  if (b.empty() || width < 2)
    return;
  const Offsets o =
      x0 != x1 || y0 != y1 ? band_offsets(x1 - x0, y1 - y0, width) : Offsets{};
  if (p.single_clip()) {
    RowWriter out(p, pixel);
    stroke_rows(out, x0, y0, x1, y1, width, o, b);
  } else {
    SpanWriter out(p, pixel);
    stroke_rows(out, x0, y0, x1, y1, width, o, b);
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
