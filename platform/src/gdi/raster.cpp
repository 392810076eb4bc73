// Rasterisers: spans, one-pixel lines, wide strokes, and rectangle, ellipse
// and polygon fills.
//
// Pixel (x, y) is sampled at the point (x, y), except in ellipses, which
// sample it at its centre (see there), and the round ends of wide strokes.
// Polygons and the bands of wide strokes follow the top-left rule (rows ymin <=
// y < ymax, in each row xa <= x < xb), so shapes that share an edge neither
// overlap nor leave a gap. Everything is computed for the visible rows and
// columns only, in 64-bit integers (lines, polygons) or doubles (curves and
// wide strokes), so far-away or huge coordinates cost nothing and cannot
// overflow.
#include <limits.h>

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
    s_.damage.add(Rect{wl_, wt_, wr_, wb_});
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
  auto walk = [&](auto &&put) __attribute__((always_inline)) {
    for (; i <= iend; i++) {
      if (xmajor)
        put(M, mm);
      else
        put(mm, M);
      M += sM;
      rem += twom;
      if (rem >= twoM) {
        rem -= twoM;
        mm += sm;
      }
    }
  };
  if (p.single_clip()) {
    // Every pixel is inside the clip box: straight to the surface.
    RowWriter out(p, pixel);
    walk([&](int64_t x, int64_t y)
             __attribute__((always_inline)) { out.put(x, y); });
  } else {
    walk([&](int64_t x, int64_t y)
             __attribute__((always_inline)) { p.put_in_bounds(x, y, pixel); });
  }
}

// ---- Wide strokes ----
//
// A stroke of width w is a band and two round ends. The band is the
// parallelogram between the segment moved to either side by w / 2 along its
// normal, each offset rounded to whole pixels (halves upward), filled with
// the top-left rule. Each end is the pen's dot (see dot_cols), which is also
// the whole of a zero-length stroke. A 30-degree stroke 4 pixels wide is
// thus 9 pixels across on most rows: the rounded offsets widen the band
// beyond the exact capsule, as the Windows rasteriser does.

namespace {

// floor(v) for |v| < 2^62.
int64_t floor_to_int(double v) {
  int64_t t = (int64_t)v;
  return t - ((double)t > v);
}

// Integer square root: the largest m with m * m <= q, for q >= 0.
int64_t isqrt(int64_t q) {
  int64_t m = (int64_t)std::sqrt((double)q);
  while (m > 0 && m * m > q)
    m--;
  while ((m + 1) * (m + 1) <= q)
    m++;
  return m;
}

// One edge walked a row at a time from its upper end: the first pixel at
// or right of its crossing with each row, exact. The crossing is
// q + r / dy (0 <= r < dy) and steps by qs + rs / dy a row; what is kept is
// its ceiling c = q + (r > 0) and the excess e = c * dy - (q * dy + r), in
// [0, dy). A step adds qs + 1 to c and dy - rs to e, then takes one pixel
// back if e reached dy: the same ceilings as stepping q and r, without
// working each one out.
struct Walk {
  int64_t y_begin = 0, y_end = 0; // rows y_begin <= y < y_end
  int64_t c = 0, e = 0, cs = 0, es = 0, dy = 1;

  // The edge from a to c, from row `from` on (clipped rows above skipped).
  inline __attribute__((always_inline))
  Walk(int64_t ax, int64_t ay, int64_t cx, int64_t cy, int64_t from) {
    if (ay == cy)
      return; // crosses no row
    if (ay > cy) {
      std::swap(ax, cx);
      std::swap(ay, cy);
    }
    y_begin = std::max(ay, from);
    y_end = cy;
    dy = cy - ay;
    int64_t ex = cx - ax;
    const int64_t qs = floor64(ex, dy), rs = ex - qs * dy;
    int64_t q, r;
    const int64_t rows = y_begin - ay, lim = (int64_t)1 << 31;
    if (rows == 0) { // from its upper end, the usual case
      q = 0;
      r = 0;
    } else if (rows < lim && ex < lim && ex > -lim) { // fits 64 bits
      int64_t num = rows * ex;
      q = floor64(num, dy);
      r = num - q * dy;
    } else {
      Wide num = (Wide)rows * ex;
      Wide qq = floor_div(num, dy);
      r = (int64_t)(num - qq * dy);
      q = (int64_t)qq;
    }
    q += ax;
    c = q + (r > 0);
    e = r > 0 ? dy - r : 0;
    cs = qs + 1;
    es = dy - rs;
  }
  // Floor of n / d for d > 0, in 64 bits.
  static int64_t floor64(int64_t n, int64_t d) {
    int64_t q = n / d;
    return q - (n % d != 0 && n < 0);
  }
  int64_t x() const { return c; }
  void step() {
    c += cs;
    e += es;
    if (e >= dy) {
      e -= dy;
      c--;
    }
  }
};

} // namespace

// Row y of the dot of a pen w pixels wide at (x, y0): the box of w x w
// pixels from (x - w / 2, y0 - w / 2), and in it the pixels whose centres
// lie within sqrt(w * w - min(w, 4)) / 2 of the box's centre. Returns the
// columns [lo, hi), empty when lo >= hi. In twice the pixel unit, with X
// and Y the centre's offsets: X * X + Y * Y <= w * w - min(w, 4).
static void dot_cols(int64_t x, int64_t y0, int w, int64_t y, int64_t &lo,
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

namespace {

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

} // namespace

namespace {

// ---- Two chains ----
//
// A polygon is y-monotone when its vertices, taken round, go down from its
// top to its bottom and back up once. Every row between its top and bottom
// rows then crosses exactly one non-horizontal edge of each of the two
// chains from top to bottom (the top-left rule counts an edge on rows
// top <= y < bottom, so the edges of a chain share out its rows), and the
// row's pixels run from the lesser crossing to the greater. Walking the two
// chains gives the same crossings as walking every edge and gathering the
// active ones, without the per-row loop over all edges. Convex polygons and
// the bands of wide strokes are y-monotone.

template <class P> struct Chain {
  const P *v;
  int n, i, d;       // the current edge runs from v[i] to v[i + d], round
  int64_t y_end = 0; // the current edge's lower end: rows y < y_end
  Walk w{0, 0, 0, 0, 0};
  bool live = false;

  Chain(const P *v, int n, int top, int d) : v(v), n(n), i(top), d(d) {}
  // Moves to the edge that covers row y, from the current vertex on:
  // horizontal edges and those ending at or above y cross no row left.
  inline __attribute__((always_inline)) void seek(int64_t y) {
    live = false;
    for (int k = 0; k < n; k++) {
      const int j = i + d == n ? 0 : i + d < 0 ? n - 1 : i + d;
      if ((int64_t)v[j].y > y) {
        w = Walk(v[i].x, v[i].y, v[j].x, v[j].y, y);
        y_end = v[j].y;
        live = true;
        return;
      }
      i = j;
    }
  }
};

// Walks rows y_from <= y < y_to of the y-monotone polygon v, which must lie
// within its rows, a section at a time: section(y, end, wa, wb) does rows
// y <= row < end, on which both chains keep the same edge, stepping the
// chains' walks wa and wb (their crossings come in either order) once a
// row.
template <class P, class Section>
inline __attribute__((always_inline)) void
walk_chains(const P *v, int n, int top, int64_t y_from, int64_t y_to,
            Section &&section) {
  Chain<P> a(v, n, top, 1), b(v, n, top, -1);
  a.seek(y_from);
  b.seek(y_from);
  int64_t y = y_from;
  while (y < y_to && a.live && b.live) {
    const int64_t end = std::min({a.y_end, b.y_end, y_to});
    // Both edges are fixed until `end`: a tight loop over their rows, on
    // copies that stay in registers.
    Walk wa = a.w, wb = b.w;
    section(y, end, wa, wb);
    a.w = wa;
    b.w = wb;
    y = end;
    if (y >= y_to)
      break;
    if (a.y_end == y)
      a.seek(y);
    if (b.y_end == y)
      b.seek(y);
  }
}

struct Vertex {
  int64_t x, y;
};

// Rows between two edges, from the lesser crossing to the greater, stepping
// both walks. Each crossing moves one way all along an edge.
struct TwoEdges {
  static constexpr bool kMonotone = true;
  Walk a, b;
  inline __attribute__((always_inline)) void operator()(int64_t, int64_t &lo,
                                                        int64_t &hi) {
    lo = std::min(a.x(), b.x());
    hi = std::max(a.x(), b.x());
    a.step();
    b.step();
  }
};

template <class Writer>
inline __attribute__((always_inline)) void
between(Writer &out, int64_t y, int64_t end, bool inside, Walk &wa, Walk &wb) {
  TwoEdges src{wa, wb};
  out.run(y, end, inside, src);
  wa = src.a;
  wb = src.b;
}

template <class Writer>
inline __attribute__((always_inline)) void
stroke_rows(Writer &out, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
            int width, const Rect &b) {
  const int64_t W = width, h = W / 2;
  const bool band = x0 != x1 || y0 != y1;
  // The two sides' offsets, each coordinate rounded on its own.
  int64_t ax = 0, ay = 0, cx = 0, cy = 0;
  if (band) {
    const int64_t ex = x1 - x0, ey = y1 - y0, lim = (int64_t)1 << 26;
    if (ex < lim && ex > -lim && ey < lim && ey > -lim) {
      // Doubles are exact enough at these sizes.
      const double dx = (double)ex, dy = (double)ey;
      const double k = (double)width / 2.0 / std::sqrt(dx * dx + dy * dy);
      const double vx = k * dy, vy = -k * dx;
      ax = floor_to_int(vx + 0.5);
      ay = floor_to_int(vy + 0.5);
      cx = floor_to_int(-vx + 0.5);
      cy = floor_to_int(-vy + 0.5);
    } else {
      // Huge strokes in long double, so that they round as short ones do.
      const long double dx = (long double)ex, dy = (long double)ey;
      const long double k = width / 2.0L / std::sqrt(dx * dx + dy * dy);
      const long double vx = k * dy, vy = -k * dx;
      ax = (int64_t)std::floor(vx + 0.5L);
      ay = (int64_t)std::floor(vy + 0.5L);
      cx = (int64_t)std::floor(-vx + 0.5L);
      cy = (int64_t)std::floor(-vy + 0.5L);
    }
  }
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
  // tested on every row. The rows are cut where a dot starts or ends:
  // those that no dot reaches, most of a long stroke, take the band's
  // span alone, in a loop that knows it.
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
    // A short band is mostly its ends: its rows all test the dots, in one
    // run per section rather than many short ones.
    const bool split = brow1 - brow0 > 4 * W;
    walk_chains(
        v, 4, top, brow0, brow1,
        [&](int64_t y, int64_t end, Walk & wa, Walk & wb)
            __attribute__((always_inline)) {
              while (y < end) {
                int64_t stop = end;
                bool dots = !split;
                for (const int64_t d : {d0, d1}) {
                  if (!split)
                    break;
                  if (y < d) {
                    stop = std::min(stop, d);
                  } else if (y < d + W) {
                    dots = true;
                    stop = std::min(stop, d + W);
                  }
                }
                if (!dots) {
                  between(out, y, stop, inside, wa, wb);
                } else {
                  out.run(
                      y, stop, inside,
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
                }
                y = stop;
              }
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
  if (p.single_clip()) {
    RowWriter out(p, pixel);
    stroke_rows(out, x0, y0, x1, y1, width, b);
  } else {
    SpanWriter out(p, pixel);
    stroke_rows(out, x0, y0, x1, y1, width, b);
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
  // A y-monotone polygon (every convex one) has two crossings on each of
  // its rows, filled from the lesser to the greater under either rule, as
  // below: walk its two chains instead. Monotone means that the heights of
  // its non-horizontal edges, taken round, change from falling to rising
  // and back exactly once each.
  int turns = 0, first = 0, last = 0, top = 0;
  for (int i = 0; i < n; i++) {
    if (pts[i].y < pts[top].y)
      top = i;
    const LONG y = pts[i].y, ny = pts[i + 1 < n ? i + 1 : 0].y;
    if (y == ny)
      continue;
    const int dir = ny > y ? 1 : -1;
    if (last != 0 && dir != last)
      turns++;
    if (first == 0)
      first = dir;
    last = dir;
  }
  if (first != 0 && first != last)
    turns++;
  if (turns == 2) {
    const int64_t y0 = std::max<int64_t>(pts[top].y, b.top);
    int64_t ymax = pts[0].y;
    for (int i = 1; i < n; i++)
      ymax = std::max<int64_t>(ymax, pts[i].y);
    const int64_t y1 = std::min<int64_t>(ymax, b.bottom);
    // Crossings lie between the vertices' columns.
    int64_t xmin = pts[0].x, xmax = pts[0].x;
    for (int i = 1; i < n; i++) {
      xmin = std::min<int64_t>(xmin, pts[i].x);
      xmax = std::max<int64_t>(xmax, pts[i].x);
    }
    const bool inside = xmin >= b.left && xmax <= b.right;
    auto fill = [&](auto &out) {
      walk_chains(
          pts, n, top, y0, y1,
          [&](int64_t y, int64_t end, Walk & wa, Walk & wb) __attribute__((
              always_inline)) { between(out, y, end, inside, wa, wb); });
    };
    if (p.single_clip()) {
      RowWriter out(p, pixel);
      fill(out);
    } else {
      SpanWriter out(p, pixel);
      fill(out);
    }
    return;
  }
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
    // One pair spans from the lesser crossing to the greater under either
    // rule (the winding number between them is +-1).
    if (k == 2) {
      p.span(y, std::min(row[0].x, row[1].x), std::max(row[0].x, row[1].x),
             pixel);
      continue;
    }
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

// W: a RowWriter, or a SpanWriter for several clip rectangles.
template <class W>
inline void span_cols(W &p, int64_t y, int64_t lo, int64_t hi, uint32_t pixel) {
  if (lo <= hi)
    p.span(y, lo, hi + 1, pixel);
}

// Row y: the brush on the columns of `in`, the pen on the rest of `out`
// (`in` lies within `out`).
template <class W>
inline void ring_row(W &p, int64_t y, const Cols &out, const Cols &in,
                     uint32_t pen, uint32_t brush) {
  if (in.empty()) {
    span_cols(p, y, out.lo, out.hi, pen);
    return;
  }
  span_cols(p, y, out.lo, in.lo - 1, pen);
  span_cols(p, y, in.lo, in.hi, brush);
  span_cols(p, y, in.hi + 1, out.hi, pen);
}

template <class W>
void ellipse_rows(W &p, const Rect &b, int64_t left, int64_t top, int64_t right,
                  int64_t bottom, int pen_width, uint32_t pen_pixel,
                  uint32_t brush_pixel) {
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

} // namespace

void ellipse(Painter &p, int64_t left, int64_t top, int64_t right,
             int64_t bottom, int pen_width, uint32_t pen_pixel,
             uint32_t brush_pixel) {
  const Rect &b = p.bounds();
  if (b.empty() || right <= left || bottom <= top)
    return;
  if (p.single_clip()) {
    RowWriter out(p, pen_pixel);
    ellipse_rows(out, b, left, top, right, bottom, pen_width, pen_pixel,
                 brush_pixel);
  } else {
    ellipse_rows(p, b, left, top, right, bottom, pen_width, pen_pixel,
                 brush_pixel);
  }
}

} // namespace gdi

} // namespace pf
