// The rasterisers' fast paths against plain per-row references of the same
// rules, over thousands of random strokes and polygons: every pixel and the
// box of the damage that the drawing adds must match.
//
// The references below compute each row on its own, straight from the
// rule, in 128-bit integers where a product could overflow: no stepping
// from row to row, no sections, no tables, and the band of a wide stroke
// rounded in exact arithmetic rather than as the layer rounds it. They are
// slow and obviously right; the layer's code must give the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gdi_canvas.h"

namespace {

typedef __int128 Wide;

Wide floor_div(Wide n, Wide d) {
  Wide q = n / d;
  return q - (n % d != 0 && (n < 0) != (d < 0));
}
Wide ceil_div(Wide n, Wide d) { return -floor_div(-n, d); }

// One row of a shape: the columns lo <= x < hi, empty when lo >= hi.
struct Cols {
  int64_t lo = 0, hi = 0;
};

// ---- Wide strokes ----

// Row y of the pen's dot of width w at (cx, cy): the w x w box from
// (cx - w/2, cy - w/2), pixel centres within sqrt(w^2 - min(w, 4)) / 2 of
// its centre, tested pixel by pixel in twice the pixel unit.
Cols ref_dot(int64_t cx, int64_t cy, int w, int64_t y) {
  Cols c;
  const int64_t t = cy - w / 2, l = cx - w / 2;
  if (y < t || y >= t + w)
    return c;
  const int64_t Y = 2 * (y - t) + 1 - w;
  bool any = false;
  for (int64_t x = l; x < l + w; x++) {
    const int64_t X = 2 * (x - l) + 1 - w;
    if (X * X + Y * Y <= (int64_t)w * w - std::min(w, 4)) {
      if (!any)
        c.lo = x;
      c.hi = x + 1;
      any = true;
    }
  }
  return c;
}

// Whether t * sqrt(s) <= n, exactly.
bool below(int64_t t, Wide s, Wide n) {
  if (t <= 0 && n >= 0)
    return true;
  if (t > 0 && n < 0)
    return false;
  const Wide ts = (Wide)t * t * s, nn = n * n;
  return t >= 0 ? ts <= nn : ts >= nn;
}

// n / (2 sqrt(s)) rounded to the nearest integer, halves upward, worked out
// exactly: the greatest m with (2m - 1) sqrt(s) <= n. `half` tells whether
// the value lies exactly halfway between two integers, where floating point
// may land on either side.
int64_t round_exact(Wide n, Wide s, bool &half) {
  int64_t m = (int64_t)std::floor(
      (long double)n / (2 * std::sqrt((long double)s)) + 0.5L);
  while (!below(2 * m - 1, s, n))
    m--;
  while (below(2 * m + 1, s, n))
    m++;
  const int64_t t = 2 * m - 1;
  half = (t > 0) == (n > 0) && (Wide)t * t * s == n * n;
  return m;
}

// The band's offsets {ax, ay, cx, cy}: the normal (w ey, -w ex) / (2 len)
// and its opposite, each coordinate rounded on its own, halves upward. The
// layer computes the normal in floating point, so where a coordinate is
// exactly a half (the normal of an axis-aligned stroke of an odd width, of a
// stroke along a Pythagorean triple) it may round a value a little above or
// a little below it, the same way for the coordinate and its opposite: the
// candidates list every outcome, the exact one first.
std::vector<std::array<int64_t, 4>> ref_offsets(int64_t x0, int64_t y0,
                                                int64_t x1, int64_t y1, int w) {
  const Wide ex = x1 - x0, ey = y1 - y0, s = ex * ex + ey * ey;
  if (s == 0)
    return {{0, 0, 0, 0}}; // a dot: no band
  // For each coordinate v of the normal: round(v), round(-v), and the
  // pairs a value just above or just below a half gives.
  std::vector<std::pair<int64_t, int64_t>> xs, ys;
  for (int k = 0; k < 2; k++) {
    const Wide n = k == 0 ? w * ey : -w * ex;
    bool half, same_half;
    const int64_t v = round_exact(n, s, half),
                  nv = round_exact(-n, s, same_half);
    auto &out = k == 0 ? xs : ys;
    out.push_back({v, nv});
    // At v = m - 1/2: m and -m + 1 exactly; m and -m from a little above,
    // m - 1 and -m + 1 from a little below.
    if (half)
      out.insert(out.end(), {{v, -v}, {v - 1, nv}});
  }
  std::vector<std::array<int64_t, 4>> c;
  for (const auto &x : xs)
    for (const auto &y : ys)
      c.push_back({x.first, y.first, x.second, y.second});
  return c;
}

// Row y of a stroke: the hull of the band's crossings (its four edges,
// each counted on rows top <= y < bottom, the first pixel at or right of
// the exact crossing) and both dots.
Cols ref_stroke_row(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int w,
                    const std::array<int64_t, 4> &o, int64_t y) {
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  if (x0 != x1 || y0 != y1) {
    const int64_t vx[4] = {x0 + o[0], x1 + o[0], x1 + o[2], x0 + o[2]};
    const int64_t vy[4] = {y0 + o[1], y1 + o[1], y1 + o[3], y0 + o[3]};
    int64_t a = INT64_MAX, z = INT64_MIN;
    int n = 0;
    for (int i = 0; i < 4; i++) {
      int j = (i + 1) % 4;
      int64_t ax = vx[i], ay = vy[i], cx = vx[j], cy = vy[j];
      if (ay == cy)
        continue;
      if (ay > cy)
        std::swap(ax, cx), std::swap(ay, cy);
      if (y < ay || y >= cy)
        continue;
      int64_t x = (int64_t)(ax + ceil_div((Wide)(y - ay) * (cx - ax), cy - ay));
      a = std::min(a, x);
      z = std::max(z, x);
      n++;
    }
    if (n >= 2 && a < z)
      lo = a, hi = z;
  }
  for (int e = 0; e < 2; e++) {
    Cols d = ref_dot(e ? x1 : x0, e ? y1 : y0, w, y);
    if (d.lo < d.hi)
      lo = std::min(lo, d.lo), hi = std::max(hi, d.hi);
  }
  Cols c;
  if (lo < hi)
    c.lo = lo, c.hi = hi;
  return c;
}

// ---- Polygons ----

// Row y of a polygon: the exact crossings of the edges with top <= y <
// bottom, sorted, joined in pairs (alternate) or where the winding number
// is not zero.
std::vector<Cols> ref_polygon_row(const std::vector<POINT> &p, int mode,
                                  int64_t y) {
  struct X {
    int64_t x;
    int dir;
  };
  std::vector<X> xs;
  const size_t n = p.size();
  for (size_t i = 0; i < n; i++) {
    const POINT &a = p[i], &c = p[(i + 1) % n];
    if (a.y == c.y)
      continue;
    const POINT &t = a.y < c.y ? a : c, &b = a.y < c.y ? c : a;
    if (y < t.y || y >= b.y)
      continue;
    int64_t x = (int64_t)(t.x + ceil_div((Wide)(y - t.y) * ((int64_t)b.x - t.x),
                                         (int64_t)b.y - t.y));
    xs.push_back(X{x, a.y < c.y ? 1 : -1});
  }
  std::stable_sort(xs.begin(), xs.end(),
                   [](const X &u, const X &v) { return u.x < v.x; });
  std::vector<Cols> out;
  if (mode == WINDING) {
    int wn = 0;
    for (size_t i = 0; i + 1 < xs.size(); i++) {
      wn += xs[i].dir;
      if (wn != 0)
        out.push_back(Cols{xs[i].x, xs[i + 1].x});
    }
  } else {
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      out.push_back(Cols{xs[i].x, xs[i + 1].x});
  }
  return out;
}

// ---- One-pixel lines ----

// The pixels of a one-pixel line whose major coordinate lies in [lo, hi]:
// step i has minor offset floor((2 i dm + dM) / (2 dM)).
std::vector<std::pair<int64_t, int64_t>> ref_line(int64_t x0, int64_t y0,
                                                  int64_t x1, int64_t y1,
                                                  int64_t lo, int64_t hi) {
  std::vector<std::pair<int64_t, int64_t>> out;
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const bool xmajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t dM = std::llabs(xmajor ? dx : dy),
                dm = std::llabs(xmajor ? dy : dx);
  if (dM == 0)
    return out;
  const int64_t sM = (xmajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t sm = (xmajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t M0 = xmajor ? x0 : y0, m0 = xmajor ? y0 : x0;
  // Steps whose major coordinate is in [lo, hi].
  int64_t i0 = sM > 0 ? lo - M0 : M0 - hi, i1 = sM > 0 ? hi - M0 : M0 - lo;
  i0 = std::max<int64_t>(i0, 0);
  i1 = std::min<int64_t>(i1, dM - 1);
  for (int64_t i = i0; i <= i1; i++) {
    int64_t m = (int64_t)floor_div(2 * (Wide)i * dm + dM, 2 * (Wide)dM);
    int64_t M = M0 + sM * i, mm = m0 + sm * m;
    out.push_back(xmajor ? std::make_pair(M, mm) : std::make_pair(mm, M));
  }
  return out;
}

// ---- The surface as the references paint it ----

constexpr int kW = 72, kH = 56;
constexpr uint32_t kInk = 0x123456;

struct Expected {
  std::vector<uint32_t> pixels;
  pf::Rect dirty; // the box of the pixels written
};

bool in_clips(const std::vector<pf::Rect> &clips, int64_t x, int64_t y) {
  if (clips.empty())
    return x >= 0 && x < kW && y >= 0 && y < kH;
  for (const pf::Rect &r : clips)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom && x >= 0 &&
        x < kW && y >= 0 && y < kH)
      return true;
  return false;
}

struct Reference {
  Expected e;
  const std::vector<pf::Rect> &clips;
  explicit Reference(const std::vector<pf::Rect> &clips) : clips(clips) {
    e.pixels.assign((size_t)kW * kH, kBackground);
  }
  void put(int64_t x, int64_t y) {
    if (!in_clips(clips, x, y))
      return;
    e.pixels[(size_t)y * kW + x] = kInk;
    if (e.dirty.empty())
      e.dirty = pf::Rect{(int)x, (int)y, (int)x + 1, (int)y + 1};
    e.dirty.left = std::min(e.dirty.left, (int)x);
    e.dirty.top = std::min(e.dirty.top, (int)y);
    e.dirty.right = std::max(e.dirty.right, (int)x + 1);
    e.dirty.bottom = std::max(e.dirty.bottom, (int)y + 1);
  }
  void cols(int64_t y, const Cols &c) {
    for (int64_t x = std::max<int64_t>(c.lo, -1);
         x < std::min<int64_t>(c.hi, kW + 1); x++)
      put(x, y);
  }
};

struct Drawn {
  Canvas canvas;
  explicit Drawn(const std::vector<pf::Rect> &clips)
      : canvas(kW, kH, kBackground, clips) {}
};

// Whether the pixels and the damage box are the expected ones.
bool matches(const Drawn &d, const Expected &e) {
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++)
      if (d.canvas.at(x, y) != e.pixels[(size_t)y * kW + x])
        return false;
  return d.canvas.surface.damage.bounds() == e.dirty;
}

// Compares everything; on a difference, says where and returns false.
bool same(const Drawn &d, const Expected &e, const std::string &what) {
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++)
      if (d.canvas.at(x, y) != e.pixels[(size_t)y * kW + x]) {
        ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") is "
                      << std::hex << d.canvas.at(x, y) << ", expected "
                      << e.pixels[(size_t)y * kW + x];
        return false;
      }
  const pf::Rect damage = d.canvas.surface.damage.bounds();
  if (!(damage == e.dirty)) {
    ADD_FAILURE() << what << ": damage box " << ::testing::PrintToString(damage)
                  << ", expected " << ::testing::PrintToString(e.dirty);
    return false;
  }
  return true;
}

// Clip sets: the whole surface, one rectangle inside it, several disjoint
// or overlapping ones (as an update region's rectangles can be), and a
// thin one.
std::vector<std::vector<pf::Rect>> clip_sets() {
  return {
      {},
      {{9, 7, 61, 45}},
      {{0, 0, 30, 20}, {40, 10, 72, 56}},
      {{5, 5, 25, 50}, {15, 30, 70, 40}, {0, 52, 72, 56}},
      {{33, 0, 34, 56}},
  };
}

// Coordinates: mostly on and around the surface, some far off, a few huge.
struct Coords {
  std::mt19937_64 rng;
  explicit Coords(uint64_t seed) : rng(seed) {}
  int64_t uniform(int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
  }
  // A point near (x, y), up to `reach` away on each axis.
  std::pair<int64_t, int64_t> near(int64_t x, int64_t y, int64_t reach) {
    return {x + uniform(-reach, reach), y + uniform(-reach, reach)};
  }
  std::pair<int64_t, int64_t> start() {
    switch (uniform(0, 9)) {
    case 0:
      return {uniform(-3000, 3000), uniform(-3000, 3000)};
    case 1:
      return {uniform(INT_MIN / 2, INT_MAX / 2),
              uniform(INT_MIN / 2, INT_MAX / 2)};
    default:
      return {uniform(-12, kW + 12), uniform(-12, kH + 12)};
    }
  }
  std::pair<int64_t, int64_t> end(int64_t x, int64_t y) {
    switch (uniform(0, 9)) {
    case 0:
      return {x, y}; // a dot
    case 1:
    case 2:
    case 3:
      return near(x, y, 4); // short
    case 4:
      return near(x, y, 2000); // long, mostly clipped
    case 5:                    // across the surface from the far side
      return {kW - x + uniform(-3, 3), kH - y + uniform(-3, 3)};
    case 6:
      return {uniform(INT_MIN / 2, INT_MAX / 2),
              uniform(INT_MIN / 2, INT_MAX / 2)};
    case 7: // axis-aligned or diagonal
    {
      int64_t d = uniform(-60, 60);
      int k = (int)uniform(0, 3);
      return k == 0   ? std::make_pair(x + d, y)
             : k == 1 ? std::make_pair(x, y + d)
             : k == 2 ? std::make_pair(x + d, y + d)
                      : std::make_pair(x + d, y - d);
    }
    default:
      return near(x, y, 60);
    }
  }
};

TEST(GdiRasterDiff, WideStrokesMatchThePerRowRule) {
  Coords g(20261222);
  const auto clips = clip_sets();
  int drawn = 0, halves = 0;
  for (int iter = 0; iter < 20000; iter++) {
    int w = (int)g.uniform(2, 12);
    if (iter % 10 == 0)
      w = (int)std::vector<int>{13, 20, 31, 64, 65, 90}[g.uniform(0, 5)];
    auto a = g.start();
    auto b = g.end(a.first, a.second);
    // Coordinates are LONG: keep both ends within 32 bits.
    b.first = std::clamp<int64_t>(b.first, INT_MIN, INT_MAX);
    b.second = std::clamp<int64_t>(b.second, INT_MIN, INT_MAX);
    // A stroke whose ends are at most 1,024 pixels apart along each axis is
    // drawn a second time, moved and against another clip set.
    const bool short_one = std::abs(b.first - a.first) <= 1024 &&
                           std::abs(b.second - a.second) <= 1024;
    for (int again = 0; again < (short_one ? 2 : 1); again++) {
      if (again) {
        const int64_t mx = g.uniform(-30, 30), my = g.uniform(-30, 30);
        a = {a.first + mx, a.second + my};
        b = {b.first + mx, b.second + my};
      }
      const auto &cl = clips[(iter + again) % clips.size()];
      Drawn d(cl);
      stroke(d.canvas.dc, w, kInk, (int)a.first, (int)a.second, (int)b.first,
             (int)b.second);
      // The drawing must be one of the candidates' pictures.
      const auto offsets = ref_offsets(a.first, a.second, b.first, b.second, w);
      halves += offsets.size() > 1;
      std::vector<Expected> pictures;
      bool found = false;
      for (const auto &o : offsets) {
        Reference r(cl);
        for (int64_t y = 0; y < kH; y++)
          r.cols(y,
                 ref_stroke_row(a.first, a.second, b.first, b.second, w, o, y));
        found = found || matches(d, r.e);
        pictures.push_back(r.e);
      }
      drawn += !pictures[0].dirty.empty();
      if (found)
        continue;
      std::ostringstream what;
      what << "width " << w << " (" << a.first << "," << a.second << ")-("
           << b.first << "," << b.second << ") clip set "
           << (iter + again) % clips.size() << (again ? ", again" : "")
           << ", against the exact offsets of " << offsets.size()
           << " candidates";
      same(d, pictures[0], what.str());
      return;
    }
  }
  // Most strokes must have reached the surface for the comparison to say
  // anything, and some had a normal with a coordinate exactly a half.
  EXPECT_GT(drawn, 7000);
  EXPECT_GT(halves, 100);
}

TEST(GdiRasterDiff, PolygonsMatchThePerRowRule) {
  Coords g(7);
  const auto clips = clip_sets();
  int drawn = 0;
  for (int iter = 0; iter < 20000; iter++) {
    std::vector<POINT> p;
    const int kind = (int)g.uniform(0, 5);
    const int n = (int)g.uniform(3, 8);
    auto c = g.start();
    if (iter % 4 != 0)
      c = {g.uniform(-10, kW + 10), g.uniform(-10, kH + 10)};
    if (kind <= 2) {
      // Convex: points around an ellipse at increasing angles, either way
      // round, some of them on shared rows (horizontal edges).
      double rx = (double)g.uniform(1, kind == 2 ? 4000 : 40);
      double ry = (double)g.uniform(1, kind == 2 ? 4000 : 40);
      std::vector<double> t;
      for (int i = 0; i < n; i++)
        t.push_back((double)g.uniform(0, 62831) / 10000.0);
      std::sort(t.begin(), t.end());
      if (g.uniform(0, 1))
        std::reverse(t.begin(), t.end());
      for (double a : t)
        p.push_back(POINT{(LONG)(c.first + std::lround(rx * std::cos(a))),
                          (LONG)(c.second + std::lround(ry * std::sin(a)))});
      if (g.uniform(0, 2) == 0 && n >= 4)
        p[2].y = p[1].y;
    } else if (kind == 3) {
      // Any points: self-crossing, several spans a row.
      for (int i = 0; i < n; i++) {
        auto q = g.near(c.first, c.second, 40);
        p.push_back(POINT{(LONG)q.first, (LONG)q.second});
      }
    } else if (kind == 4) {
      // Huge coordinates around the surface.
      for (int i = 0; i < n; i++)
        p.push_back(POINT{(LONG)g.uniform(INT_MIN, INT_MAX),
                          (LONG)g.uniform(INT_MIN, INT_MAX)});
      if (g.uniform(0, 1))
        p[0] = POINT{(LONG)g.uniform(0, kW), (LONG)g.uniform(0, kH)};
    } else {
      // Thin and degenerate: collinear points, a sliver, repeated points.
      auto q = g.near(c.first, c.second, 30);
      p.push_back(POINT{(LONG)c.first, (LONG)c.second});
      p.push_back(POINT{(LONG)q.first, (LONG)q.second});
      p.push_back(POINT{(LONG)(2 * q.first - c.first),
                        (LONG)(2 * q.second - c.second + g.uniform(-1, 1))});
      if (g.uniform(0, 1))
        p.push_back(p[1]);
    }
    const int mode = iter % 2 ? WINDING : ALTERNATE;
    // Drawn a second time, moved and against another clip set.
    for (int again = 0; again < (kind == 4 ? 1 : 2); again++) {
      if (again) {
        const LONG mx = (LONG)g.uniform(-30, 30), my = (LONG)g.uniform(-30, 30);
        for (POINT &q : p)
          q = POINT{q.x + mx, q.y + my};
      }
      const size_t set = (iter + again) % clips.size();
      Drawn d(clips[set]);
      HRGN rgn = CreatePolygonRgn(p.data(), (int)p.size(), mode);
      HBRUSH brush = CreateSolidBrush(ref(kInk));
      ASSERT_TRUE(rgn && brush);
      FillRgn(d.canvas.dc, rgn, brush);
      DeleteObject(rgn);
      DeleteObject(brush);
      Reference r(clips[set]);
      for (int64_t y = 0; y < kH; y++)
        for (const Cols &s : ref_polygon_row(p, mode, y))
          r.cols(y, s);
      drawn += !r.e.dirty.empty();
      std::ostringstream what;
      what << (mode == WINDING ? "winding" : "alternate") << " polygon";
      for (const POINT &q : p)
        what << " (" << q.x << "," << q.y << ")";
      what << " clip set " << set << (again ? ", again" : "");
      if (!same(d, r.e, what.str()))
        return;
    }
  }
  EXPECT_GT(drawn, 15000);
}

TEST(GdiRasterDiff, OnePixelLinesMatchTheStepRule) {
  Coords g(99);
  const auto clips = clip_sets();
  int drawn = 0;
  for (int iter = 0; iter < 20000; iter++) {
    const auto &clip = clips[iter % clips.size()];
    auto a = g.start();
    auto b = g.end(a.first, a.second);
    b.first = std::clamp<int64_t>(b.first, INT_MIN, INT_MAX);
    b.second = std::clamp<int64_t>(b.second, INT_MIN, INT_MAX);
    Drawn d(clip);
    stroke(d.canvas.dc, 1, kInk, (int)a.first, (int)a.second, (int)b.first,
           (int)b.second);
    Reference r(clip);
    const bool xmajor =
        std::llabs(b.first - a.first) >= std::llabs(b.second - a.second);
    for (const auto &q :
         ref_line(a.first, a.second, b.first, b.second, -1, xmajor ? kW : kH))
      r.put(q.first, q.second);
    drawn += !r.e.dirty.empty();
    std::ostringstream what;
    what << "line (" << a.first << "," << a.second << ")-(" << b.first << ","
         << b.second << ") clip set " << iter % clips.size();
    if (!same(d, r.e, what.str()))
      return;
  }
  EXPECT_GT(drawn, 5500);
}

} // namespace
