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

// One edge of the band walked a row at a time from its upper end: the first
// pixel at or right of its crossing with each row, exact.
struct Walk {
  int64_t y_begin = 0, y_end = 0; // rows y_begin <= y < y_end
  int64_t q = 0, r = 0, qs = 0, rs = 0, dy = 1;

  // The edge from a to c, from row `from` on (clipped rows above skipped).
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
    qs = floor64(ex, dy);
    rs = ex - qs * dy;
    const int64_t rows = y_begin - ay, lim = (int64_t)1 << 31;
    if (rows < lim && ex < lim && ex > -lim) { // the product fits 64 bits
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
  }
  // Floor of n / d for d > 0, in 64 bits.
  static int64_t floor64(int64_t n, int64_t d) {
    int64_t q = n / d;
    return q - (n % d != 0 && n < 0);
  }
  int64_t x() const { return q + (r > 0); }
  void step() {
    q += qs;
    r += rs;
    if (r >= dy) {
      r -= dy;
      q++;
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

void stroke_wide(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 int width, uint32_t pixel) {
  const Rect &b = p.bounds();
  if (b.empty() || width < 2)
    return;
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
  int64_t row0 = std::min(y0, y1) - h, row1 = std::max(y0, y1) - h + W;
  if (band) {
    row0 = std::min({row0, y0 + ay, y0 + cy, y1 + ay, y1 + cy});
    row1 = std::max({row1, y0 + ay, y0 + cy, y1 + ay, y1 + cy});
  }
  row0 = std::max<int64_t>(row0, b.top);
  row1 = std::min<int64_t>(row1, b.bottom);
  if (row0 >= row1)
    return;
  // The parallelogram's edges: both sides, then both ends.
  Walk edges[4] = {
      Walk(x0 + ax, y0 + ay, x1 + ax, y1 + ay, row0),
      Walk(x0 + cx, y0 + cy, x1 + cx, y1 + cy, row0),
      Walk(x0 + ax, y0 + ay, x0 + cx, y0 + cy, row0),
      Walk(x1 + ax, y1 + ay, x1 + cx, y1 + cy, row0),
  };
  const bool table = width <= kDotWidths;
  const int32_t *dot_lo = nullptr, *dot_hi = nullptr;
  if (table) {
    const DotTable &t = dot_table();
    dot_lo = t.lo[width];
    dot_hi = t.hi[width];
  }
  auto dot = [&](int64_t x, int64_t yc, int64_t y, int64_t &l, int64_t &z) {
    if (!table) {
      dot_cols(x, yc, width, y, l, z);
      return;
    }
    const int64_t i = y - (yc - h);
    if (i < 0 || i >= W) {
      l = z = 0;
      return;
    }
    l = x + dot_lo[i];
    z = x + dot_hi[i];
  };
  // Rows are worked out a batch at a time, then filled together.
  constexpr int kBatch = 128;
  int32_t los[kBatch], his[kBatch];
  const int64_t cl = (int64_t)b.left - 1, cr = (int64_t)b.right + 1;
  int n = 0;
  int64_t batch = row0;
  for (int64_t y = row0; y < row1; y++) {
    int64_t lo = std::numeric_limits<int64_t>::max();
    int64_t hi = std::numeric_limits<int64_t>::min();
    int crossings = 0;
    int64_t a = std::numeric_limits<int64_t>::max();
    int64_t z = std::numeric_limits<int64_t>::min();
    // Each edge by name, so that the walks stay in registers.
    auto take = [&](Walk &e) {
      if (y < e.y_begin || y >= e.y_end)
        return;
      const int64_t x = e.x();
      a = std::min(a, x);
      z = std::max(z, x);
      crossings++;
      e.step();
    };
    if (band) {
      take(edges[0]);
      take(edges[1]);
      take(edges[2]);
      take(edges[3]);
    }
    if (crossings >= 2 && a < z) {
      lo = a;
      hi = z;
    }
    int64_t dl, dh;
    dot(x0, y0, y, dl, dh);
    if (dl < dh)
      lo = std::min(lo, dl), hi = std::max(hi, dh);
    dot(x1, y1, y, dl, dh);
    if (dl < dh)
      lo = std::min(lo, dl), hi = std::max(hi, dh);
    if (lo < hi) {
      los[n] = (int32_t)clamp64(lo, cl, cr);
      his[n] = (int32_t)clamp64(hi, cl, cr);
    } else {
      los[n] = 1;
      his[n] = 0;
    }
    if (++n == kBatch) {
      p.rows(batch, n, los, his, pixel);
      batch += n;
      n = 0;
    }
  }
  if (n > 0)
    p.rows(batch, n, los, his, pixel);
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
