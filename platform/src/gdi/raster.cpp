// Rasterisers: spans, one-pixel lines, wide strokes, and rectangle, ellipse
// and polygon fills.
//
// Pixel (x, y) is sampled at the point (x, y), except in ellipses, which
// sample it at its centre (see there). Polygons and wide strokes follow the
// top-left rule (rows ymin <= y < ymax, in each row xa <= x < xb), so shapes
// that share an edge neither overlap nor leave a gap. Everything is computed
// for the visible rows and columns only, in 64-bit integers (lines, polygons)
// or doubles (curves and wide strokes), so far-away or huge coordinates cost
// nothing and cannot overflow.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "gdi.h"

namespace pf {
namespace gdi {

namespace {

typedef __int128 Wide;

int64_t clamp64(int64_t v, int64_t lo, int64_t hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

// Floor and ceiling of n / d for d > 0.
Wide floor_div(Wide n, Wide d) {
  Wide q = n / d;
  if (n % d != 0 && n < 0)
    q--;
  return q;
}
Wide ceil_div(Wide n, Wide d) {
  Wide q = n / d;
  if (n % d != 0 && n > 0)
    q++;
  return q;
}

// ceil(v) as an integer, with v first limited to [lo, hi] so
// that any double, however large, converts safely. Truncation and a
// correction: exact for every double in range, cheaper than a library call.
int64_t ceil_clamped(double v, int64_t lo, int64_t hi) {
  if (!(v > (double)lo)) // also catches NaN
    return lo;
  if (v > (double)hi)
    return hi;
  int64_t t = (int64_t)v;
  return t + ((double)t < v);
}

// The same as ceil_clamped for a finite v and bounds that fit 32 bits, in
// a form that vectorises: clamp first, then truncate and correct.
inline int32_t ceil_in(double v, double lo, double hi) {
  double c = v > lo ? (v < hi ? v : hi) : lo;
  int32_t t = (int32_t)c;
  return t + ((double)t < c);
}

} // namespace

// ---- Painter ----

Painter::Painter(Context &c)
    : s_(*c.surface), clips_(c.clips.data()), nclips_((int)c.clips.size()),
      bounds_(c.bounds), wl_(std::numeric_limits<int>::max()),
      wt_(std::numeric_limits<int>::max()),
      wr_(std::numeric_limits<int>::min()),
      wb_(std::numeric_limits<int>::min()) {}

Painter::~Painter() {
  if (wl_ < wr_ && wt_ < wb_)
    surface_damage_box(s_, Rect{wl_, wt_, wr_, wb_});
}

void Painter::put_in_bounds(int64_t x, int64_t y, uint32_t pixel) {
  if (nclips_ != 1) {
    put(x, y, pixel);
    return;
  }
  s_.pixels[(size_t)y * (size_t)s_.width + (size_t)x] = pixel;
  grow((int)x, (int)x + 1, (int)y);
}

void Painter::put(int64_t x, int64_t y, uint32_t pixel) {
  for (int i = 0; i < nclips_; i++) {
    const Rect &r = clips_[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
      s_.pixels[(size_t)y * (size_t)s_.width + (size_t)x] = pixel;
      grow((int)x, (int)x + 1, (int)y);
      return;
    }
  }
}

// ---- Boxes ----

void fill_box(Painter &p, int64_t left, int64_t top, int64_t right,
              int64_t bottom, uint32_t pixel) {
  const Rect &b = p.bounds();
  int64_t y0 = std::max<int64_t>(top, b.top);
  int64_t y1 = std::min<int64_t>(bottom, b.bottom);
  for (int64_t y = y0; y < y1; y++)
    p.span(y, left, right, pixel);
}

// ---- One-pixel lines ----
//
// Bresenham from the first point: along the major axis the line takes steps
// i = 0 .. n-1 (n = the major distance; the last point is not drawn), and at
// step i its minor offset is the nearest integer to i * dminor / dmajor,
// halves rounded away from the start, i.e.
//   m(i) = floor((2 i dminor + dmajor) / (2 dmajor)).
// Clipping solves m(i) against the clip box for the range of i directly, so
// the pixels drawn are exactly those of the unclipped line.
void line_thin(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
               uint32_t pixel) {
  const Rect &b = p.bounds();
  if (b.empty())
    return;
  int64_t dx = x1 - x0, dy = y1 - y0;
  int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0)
    return;
  bool xmajor = adx >= ady;
  int64_t M0 = xmajor ? x0 : y0, m0 = xmajor ? y0 : x0;
  int64_t sM = (xmajor ? dx : dy) < 0 ? -1 : 1;
  int64_t sm = (xmajor ? dy : dx) < 0 ? -1 : 1;
  int64_t dM = xmajor ? adx : ady, dm = xmajor ? ady : adx;
  // Clip box on each axis, inclusive.
  int64_t Mlo = xmajor ? b.left : b.top,
          Mhi = (xmajor ? b.right : b.bottom) - 1;
  int64_t mlo = xmajor ? b.top : b.left,
          mhi = (xmajor ? b.bottom : b.right) - 1;

  // Steps whose major coordinate is inside.
  Wide ilo = sM > 0 ? (Wide)Mlo - M0 : (Wide)M0 - Mhi;
  Wide ihi = sM > 0 ? (Wide)Mhi - M0 : (Wide)M0 - Mlo;
  if (ilo < 0)
    ilo = 0;
  if (ihi > dM - 1)
    ihi = dM - 1;
  // Minor offsets that are inside: A <= m(i) <= B.
  Wide A = sm > 0 ? (Wide)mlo - m0 : (Wide)m0 - mhi;
  Wide B = sm > 0 ? (Wide)mhi - m0 : (Wide)m0 - mlo;
  if (B < 0 || A > dm)
    return;
  if (dm == 0) {
    if (A > 0)
      return;
  } else {
    // m(i) >= A  <=>  i >= ceil((2A - 1) dM / (2 dm))
    if (A > 0)
      ilo = std::max(ilo, ceil_div((2 * A - 1) * dM, 2 * (Wide)dm));
    // m(i) <= B  <=>  2 i dm < (2B + 1) dM
    ihi = std::min(ihi, ceil_div((2 * B + 1) * dM, 2 * (Wide)dm) - 1);
  }
  if (ilo > ihi)
    return;

  int64_t i = (int64_t)ilo, iend = (int64_t)ihi;
  Wide num = 2 * (Wide)i * dm + dM;
  int64_t twoM = 2 * dM, twom = 2 * dm;
  int64_t m = (int64_t)floor_div(num, twoM);
  int64_t rem = (int64_t)(num - (Wide)m * twoM);
  int64_t M = M0 + sM * i, mm = m0 + sm * m;
  for (; i <= iend; i++) {
    if (xmajor)
      p.put_in_bounds(M, mm, pixel);
    else
      p.put_in_bounds(mm, M, pixel);
    M += sM;
    rem += twom;
    if (rem >= twoM) {
      rem -= twoM;
      mm += sm;
    }
  }
}

// ---- Wide strokes ----
//
// The capsule of radius r = width / 2 around the segment: the union of the
// discs at both ends and the band between them. It is convex, so each row
// meets it in one interval, the hull of what the three pieces give. Every
// bound is a monotone function of r, so a stroke drawn again with a pen at
// least as wide covers every pixel of the first.
void stroke_wide(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 int width, uint32_t pixel) {
  const Rect &b = p.bounds();
  if (b.empty())
    return;
  const double r = (double)width / 2.0;
  const double r2 = r * r;
  const double fx0 = (double)x0, fx1 = (double)x1;
  const double dx = (double)(x1 - x0), dy = (double)(y1 - y0);
  const bool horizontal = y0 == y1, vertical = x0 == x1;
  const bool point = horizontal && vertical;
  double kx = 0, ky = 0, hw = 0;
  if (!horizontal && !vertical) {
    kx = dx / dy; // x step of the centre line per row
    ky = dy / dx; // slope of the end lines, perpendicular to the segment
    hw = r * std::sqrt(dx * dx + dy * dy) / std::fabs(dy); // band half-width
  }
  const double xlo = std::min(fx0, fx1), xhi = std::max(fx0, fx1);
  const int64_t ylo = std::min(y0, y1), yhi = std::max(y0, y1);

  int64_t row0 = ceil_clamped((double)ylo - r, b.top, b.bottom);
  int64_t row1 = ceil_clamped((double)yhi + r, b.top, b.bottom);
  const int64_t cl = (int64_t)b.left - 1, cr = (int64_t)b.right + 1;
  const double dcl = (double)cl, dcr = (double)cr;
  // Columns of row y as [lo, hi); lo > hi when the row is empty.
  auto full_row = [&](int64_t y, int32_t *lo, int32_t *hi) {
    double L = std::numeric_limits<double>::infinity();
    double R = -L;
    double e0 = (double)(y - y0), e1 = (double)(y - y1);
    if (std::fabs(e0) <= r) {
      double h = std::sqrt(r2 - e0 * e0);
      L = std::min(L, fx0 - h);
      R = std::max(R, fx0 + h);
    }
    if (!point && std::fabs(e1) <= r) {
      double h = std::sqrt(r2 - e1 * e1);
      L = std::min(L, fx1 - h);
      R = std::max(R, fx1 + h);
    }
    if (point) {
      // the discs are all there is
    } else if (horizontal) {
      if (std::fabs(e0) <= r) {
        L = std::min(L, xlo);
        R = std::max(R, xhi);
      }
    } else if (vertical) {
      if (y >= ylo && y <= yhi) {
        L = std::min(L, fx0 - r);
        R = std::max(R, fx0 + r);
      }
    } else {
      double xc = fx0 + e0 * kx;
      double ea = fx0 - e0 * ky, eb = fx1 - e1 * ky;
      double bl = std::max(xc - hw, std::min(ea, eb));
      double br = std::min(xc + hw, std::max(ea, eb));
      if (bl <= br) {
        L = std::min(L, bl);
        R = std::max(R, br);
      }
    }
    if (L <= R) {
      *lo = (int32_t)ceil_clamped(L, cl, cr);
      *hi = (int32_t)ceil_clamped(R, cl, cr);
    } else {
      *lo = 1;
      *hi = 0;
    }
  };

  // Rows farther than r from both end points meet neither disc: there the
  // band alone gives the same interval, computed without the discs' tests.
  const int64_t mid0 = std::max(row0, std::min(row1, ylo + width / 2 + 1));
  const int64_t mid1 = std::max(mid0, std::min(row1, yhi - width / 2));
  // Rows are worked out a batch at a time, then filled together.
  constexpr int kBatch = 128;
  int32_t lo[kBatch], hi[kBatch];
  for (int64_t c0 = row0; c0 < row1; c0 += kBatch) {
    const int64_t c1 = std::min<int64_t>(row1, c0 + kBatch);
    const int64_t m0 = std::max(c0, std::min(c1, mid0));
    const int64_t m1 = std::max(m0, std::min(c1, mid1));
    for (int64_t y = c0; y < m0; y++)
      full_row(y, &lo[y - c0], &hi[y - c0]);
    if (vertical) {
      const int32_t a = (int32_t)ceil_clamped(fx0 - r, cl, cr);
      const int32_t z = (int32_t)ceil_clamped(fx0 + r, cl, cr);
      for (int64_t y = m0; y < m1; y++) {
        lo[y - c0] = a;
        hi[y - c0] = z;
      }
    } else if (!horizontal && m0 < m1) {
      // Where the band lies left of its right edge the columns are empty
      // (ceilings keep the order), so no test is needed per row.
      const int n = (int)(m1 - m0);
      int32_t *lo_m = lo + (m0 - c0), *hi_m = hi + (m0 - c0);
      double e0 = (double)(m0 - y0), e1 = (double)(m0 - y1);
      for (int i = 0; i < n; i++, e0 += 1.0, e1 += 1.0) {
        double xc = fx0 + e0 * kx;
        double ea = fx0 - e0 * ky, eb = fx1 - e1 * ky;
        double bl = std::max(xc - hw, std::min(ea, eb));
        double br = std::min(xc + hw, std::max(ea, eb));
        lo_m[i] = ceil_in(bl, dcl, dcr);
        hi_m[i] = ceil_in(br, dcl, dcr);
      }
    }
    for (int64_t y = m1; y < c1; y++)
      full_row(y, &lo[y - c0], &hi[y - c0]);
    p.rows(c0, (int)(c1 - c0), lo, hi, pixel);
  }
}

void stroke(Painter &p, const Context &c, int64_t x0, int64_t y0, int64_t x1,
            int64_t y1) {
  if (c.pen_width <= 1)
    line_thin(p, x0, y0, x1, y1, c.pen_pixel);
  else
    stroke_wide(p, x0, y0, x1, y1, c.pen_width, c.pen_pixel);
}

// ---- Polygons ----
//
// Each edge is walked from its upper end, one row at a time, with the exact
// rational crossing kept as quotient and remainder, so a row's first pixel
// ceil(x) is exact and an edge shared by two polygons gives both the same
// crossings. Horizontal edges cross no row.

namespace {

struct Edge {
  int64_t y_begin, y_end; // rows y_begin <= y < y_end, already clipped
  int64_t q, r;           // crossing on the current row: q + r / dy
  int64_t qs, rs, dy;     // its step per row, likewise
  int dir;                // +1 downward, -1 upward (non-zero rule)
};

struct Crossing {
  int64_t x; // first pixel at or right of the crossing
  int dir;
};

struct PolygonScratch {
  std::vector<Edge> edges;
  std::vector<Crossing> row;
};

PolygonScratch &scratch() {
  static PolygonScratch *s = new PolygonScratch; // reused by every fill
  return *s;
}

} // namespace

void fill_polygon(Painter &p, const POINT *pts, int n, int mode,
                  uint32_t pixel) {
  const Rect &b = p.bounds();
  if (b.empty() || n < 3)
    return;
  PolygonScratch &s = scratch();
  s.edges.clear();
  int64_t rows_begin = b.bottom, rows_end = b.top;
  for (int i = 0; i < n; i++) {
    const POINT &a = pts[i], &c = pts[i + 1 < n ? i + 1 : 0];
    if (a.y == c.y)
      continue;
    const POINT &top = a.y < c.y ? a : c, &bot = a.y < c.y ? c : a;
    Edge e;
    e.y_begin = std::max<int64_t>(top.y, b.top);
    e.y_end = std::min<int64_t>(bot.y, b.bottom);
    if (e.y_begin >= e.y_end)
      continue;
    e.dy = (int64_t)bot.y - top.y;
    int64_t ex = (int64_t)bot.x - top.x;
    e.qs = (int64_t)floor_div(ex, e.dy);
    e.rs = ex - e.qs * e.dy;
    // |offset| <= |ex| < 2^33 on every row the edge spans.
    Wide num = (Wide)(e.y_begin - top.y) * ex;
    Wide q = floor_div(num, e.dy);
    e.r = (int64_t)(num - q * e.dy);
    e.q = (int64_t)q + top.x;
    e.dir = a.y < c.y ? 1 : -1;
    s.edges.push_back(e);
    rows_begin = std::min(rows_begin, e.y_begin);
    rows_end = std::max(rows_end, e.y_end);
  }
  const int64_t cl = (int64_t)b.left - 1, cr = (int64_t)b.right + 1;
  if (s.row.size() < s.edges.size())
    s.row.resize(s.edges.size());
  Crossing *row = s.row.data();
  // Rows with at most two crossings (every row of a convex polygon) are
  // gathered and filled a batch at a time; others are filled at once.
  constexpr int kBatch = 128;
  int32_t lo[kBatch], hi[kBatch];
  int64_t batch_y = rows_begin;
  int nbatch = 0;
  for (int64_t y = rows_begin; y < rows_end; y++) {
    size_t k = 0;
    for (Edge &e : s.edges) {
      if (y < e.y_begin || y >= e.y_end)
        continue;
      row[k++] = Crossing{clamp64(e.q + (e.r > 0), cl, cr), e.dir};
      e.q += e.qs;
      e.r += e.rs;
      if (e.r >= e.dy) {
        e.r -= e.dy;
        e.q++;
      }
    }
    if (k <= 2) {
      if (nbatch == kBatch) {
        p.rows(batch_y, nbatch, lo, hi, pixel);
        batch_y = y;
        nbatch = 0;
      }
      // One pair spans from the lesser crossing to the greater under either
      // rule (the winding number between them is +-1).
      if (k == 2) {
        lo[nbatch] = (int32_t)std::min(row[0].x, row[1].x);
        hi[nbatch] = (int32_t)std::max(row[0].x, row[1].x);
      } else {
        lo[nbatch] = 1;
        hi[nbatch] = 0;
      }
      nbatch++;
      continue;
    }
    p.rows(batch_y, nbatch, lo, hi, pixel);
    batch_y = y + 1;
    nbatch = 0;
    // Few crossings per row: insertion sort.
    for (size_t i = 1; i < k; i++) {
      Crossing c = row[i];
      size_t j = i;
      for (; j > 0 && row[j - 1].x > c.x; j--)
        row[j] = row[j - 1];
      row[j] = c;
    }
    if (mode == WINDING) {
      int winding = 0;
      for (size_t i = 0; i + 1 < k; i++) {
        winding += row[i].dir;
        if (winding != 0)
          p.span(y, row[i].x, row[i + 1].x, pixel);
      }
    } else {
      for (size_t i = 0; i + 1 < k; i += 2)
        p.span(y, row[i].x, row[i + 1].x, pixel);
    }
  }
  p.rows(batch_y, nbatch, lo, hi, pixel);
}

// ---- Ellipses ----
//
// The ellipse of the box (l, t)-(r, b) is the one inscribed in the box's
// outline: centre ((l + r) / 2, (t + b) / 2), semi-axes ((r - l) / 2,
// (b - t) / 2). Pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5),
// with the top-left rule, so the pixels lie in columns l..r-1 and rows
// t..b-1 and the figure is symmetric in that box: its first and last rows
// and columns are drawn alike, as Windows draws them.

namespace {

struct Cols {
  int64_t lo = 1, hi = 0; // inclusive; empty when lo > hi
  bool empty() const { return lo > hi; }
};

// Pixels of row y inside the ellipse (cx, cy, A, B), by their centres:
// cx - h <= x + 0.5 < cx + h on rows cy - B <= y + 0.5 < cy + B.
Cols ellipse_row(double cx, double cy, double A, double B, int64_t y,
                 int64_t cl, int64_t cr) {
  Cols c;
  if (A <= 0 || B <= 0)
    return c;
  double u = ((double)y + 0.5 - cy) / B;
  if (!(u >= -1 && u < 1))
    return c;
  double h = A * std::sqrt(1 - u * u);
  c.lo = ceil_clamped(cx - h - 0.5, cl, cr);
  c.hi = ceil_clamped(cx + h - 0.5, cl, cr) - 1;
  return c;
}

void span_cols(Painter &p, int64_t y, int64_t lo, int64_t hi, uint32_t pixel) {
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
  const Rect &b = p.bounds();
  if (b.empty() || right <= left || bottom <= top)
    return;
  const double cx = (double)(left + right) / 2.0;
  const double cy = (double)(top + bottom) / 2.0;
  const double a = (double)(right - left) / 2.0;
  const double bb = (double)(bottom - top) / 2.0;
  const int64_t cl = (int64_t)b.left - 2, cr = (int64_t)b.right + 2;

  if (pen_width <= 1) {
    // Outline: the pixels of the ellipse that have a 4-neighbour outside it.
    int64_t y0 = std::max<int64_t>(top, b.top);
    int64_t y1 = std::min<int64_t>(bottom, b.bottom);
    if (y0 >= y1)
      return;
    Cols above = ellipse_row(cx, cy, a, bb, y0 - 1, cl, cr);
    Cols here = ellipse_row(cx, cy, a, bb, y0, cl, cr);
    for (int64_t y = y0; y < y1; y++) {
      Cols below = ellipse_row(cx, cy, a, bb, y + 1, cl, cr);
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
