// Ellipses: outlined with the pen, filled with the brush.
//
// The ellipse of the box (l, t)-(r, b) is the one inscribed in the box's
// outline: centre ((l + r) / 2, (t + b) / 2), semi-axes ((r - l) / 2,
// (b - t) / 2). Pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5),
// with the top-left rule, so the pixels lie in columns l..r-1 and rows
// t..b-1 and the figure is symmetric in that box: its first and last rows
// and columns are drawn alike, as Windows draws them.

#include <algorithm>
#include <cmath>

#include "gdi/arith.h"
#include "gdi/raster.h"

namespace pf {
namespace gdi {

namespace {

struct Cols {
  int64_t lo = 1, hi = 0; // inclusive; empty when lo > hi
  bool empty() const { return lo > hi; }
};

// Pixels of row y inside the ellipse (cx, cy, A, B), by their centres:
// cx - h <= x + 0.5 < cx + h on rows cy - B <= y + 0.5 < cy + B.
// With s < 1 the ellipse is the level s of the curve: u^2 + v^2 <= s.
Cols ellipse_row(double cx, double cy, double A, double B, int64_t y,
                 int64_t cl, int64_t cr, double s = 1) {
  Cols c;
  if (A <= 0 || B <= 0)
    return c;
  double u = ((double)y + 0.5 - cy) / B;
  if (!(u >= -1 && u < 1) || !(u * u <= s))
    return c;
  double h = A * std::sqrt(s - u * u);
  c.lo = ceil_clamped(cx - h - 0.5, cl, cr);
  c.hi = ceil_clamped(cx + h - 0.5, cl, cr) - 1;
  return c;
}

inline void span_cols(Painter &p, int64_t y, int64_t lo, int64_t hi,
                      uint32_t pixel) {
  if (lo <= hi)
    p.span(y, lo, hi + 1, pixel);
}

// Row y: the brush on the columns of `in`, the pen on the rest of `out`
// (`in` lies within `out`).
void ring_row(Painter &p, int64_t y, const Cols &out, const Cols &in,
              uint32_t pen, uint32_t brush) {
  if (in.empty()) {
    span_cols(p, y, out.lo, out.hi, pen);
    return;
  }
  span_cols(p, y, out.lo, in.lo - 1, pen);
  span_cols(p, y, in.lo, in.hi, brush);
  span_cols(p, y, in.hi + 1, out.hi, pen);
}

} // namespace

void ellipse(Painter &p, int64_t left, int64_t top, int64_t right,
             int64_t bottom, int pen_width, uint32_t pen_pixel,
             uint32_t brush_pixel) {
  const Rect b = p.bounds();
  if (b.empty() || right <= left || bottom <= top)
    return;
  const double cx = (double)(left + right) / 2.0;
  const double cy = (double)(top + bottom) / 2.0;
  const double a = (double)(right - left) / 2.0;
  const double bb = (double)(bottom - top) / 2.0;
  const int64_t cl = (int64_t)b.left - 2, cr = (int64_t)b.right + 2;

  if (pen_width <= 1) {
    // Outline: the pixels of the ellipse that have a 4-neighbour outside it.
    // The ellipse is a little inside the box's inscribed one, as Windows
    // draws it and like the dots of wide pens: with w and h the box's sides,
    // the pixel centres where (x / w)^2 + (y / h)^2 <= 1 - min(4, w, h) / wh
    // in twice the pixel unit from the centre, so that a 50-pixel circle's
    // first row has 10 pixels and its second 16.
    const double w = (double)(right - left), h = (double)(bottom - top);
    const double s = 1 - std::min({4.0, w, h}) / (w * h);
    int64_t y0 = std::max<int64_t>(top, b.top);
    int64_t y1 = std::min<int64_t>(bottom, b.bottom);
    if (y0 >= y1)
      return;
    Cols above = ellipse_row(cx, cy, a, bb, y0 - 1, cl, cr, s);
    Cols here = ellipse_row(cx, cy, a, bb, y0, cl, cr, s);
    for (int64_t y = y0; y < y1; y++) {
      Cols below = ellipse_row(cx, cy, a, bb, y + 1, cl, cr, s);
      if (!here.empty()) {
        Cols in; // neighbours all inside
        if (!above.empty() && !below.empty()) {
          in.lo = std::max({here.lo + 1, above.lo, below.lo});
          in.hi = std::min({here.hi - 1, above.hi, below.hi});
        }
        ring_row(p, y, here, in, pen_pixel, brush_pixel);
      }
      above = here;
      here = below;
    }
    return;
  }

  // Wide pen: the ring between the ellipses w/2 outside and w/2 inside the
  // curve; the brush fills the inner one.
  const double w2 = (double)pen_width / 2.0;
  const double ao = a + w2, bo = bb + w2, ai = a - w2, bi = bb - w2;
  int64_t y0 = ceil_clamped(cy - bo - 0.5, b.top, b.bottom);
  int64_t y1 = ceil_clamped(cy + bo - 0.5, b.top, b.bottom);
  for (int64_t y = y0; y < y1; y++) {
    Cols out = ellipse_row(cx, cy, ao, bo, y, cl, cr);
    if (!out.empty())
      ring_row(p, y, out, ellipse_row(cx, cy, ai, bi, y, cl, cr), pen_pixel,
               brush_pixel);
  }
}

} // namespace gdi
} // namespace pf
