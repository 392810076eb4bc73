// Rectangles, ellipses, polygon regions and FillRect.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "gdi_canvas.h"

namespace {

typedef std::set<std::pair<int, int>> Pixels;

constexpr uint32_t kPen = 0x102030, kBrush = 0xA0B0C0;

// Selects a fresh pen and brush; deletes them at the end of the scope.
struct Tools {
  HDC dc;
  HPEN pen;
  HBRUSH brush;
  HGDIOBJ old_pen, old_brush;
  Tools(HDC dc, int width, uint32_t pen_colour = kPen,
        uint32_t brush_colour = kBrush)
      : dc(dc), pen(CreatePen(PS_SOLID, width, ref(pen_colour))),
        brush(CreateSolidBrush(ref(brush_colour))),
        old_pen(SelectObject(dc, pen)), old_brush(SelectObject(dc, brush)) {}
  ~Tools() {
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
};

Pixels box_pixels(int l, int t, int r, int b) {
  Pixels s;
  for (int y = t; y < b; y++)
    for (int x = l; x < r; x++)
      s.insert({x, y});
  return s;
}

// ---- Rectangle ----

TEST(GdiRectangle, OnePixelPenDrawsTheBorderOfTheBox) {
  const int cases[][4] = {
      {5, 5, 15, 12},   {0, 0, 40, 30}, {10, 10, 11, 20}, {10, 10, 20, 11},
      {10, 10, 12, 12}, {15, 12, 5, 5}, // given the other way round
      {-10, -10, 8, 8},                 // partly outside
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k[0] << "," << k[1] << ")-("
                                    << k[2] << "," << k[3] << ")");
    for (int width : {0, 1}) {
      Canvas c(40, 30);
      Tools t(c.dc, width);
      EXPECT_TRUE(Rectangle(c.dc, k[0], k[1], k[2], k[3]));
      int l = std::min(k[0], k[2]), r = std::max(k[0], k[2]);
      int tp = std::min(k[1], k[3]), b = std::max(k[1], k[3]);
      Pixels border, inside;
      for (const auto &p : box_pixels(l, tp, r, b)) {
        if (p.first < 0 || p.second < 0 || p.first >= 40 || p.second >= 30)
          continue;
        bool edge = p.first == l || p.first == r - 1 || p.second == tp ||
                    p.second == b - 1;
        (edge ? border : inside).insert(p);
      }
      EXPECT_EQ(c.of(kPen), border);
      EXPECT_EQ(c.of(kBrush), inside);
      EXPECT_EQ(c.of(kBackground).size(),
                40u * 30u - border.size() - inside.size());
    }
  }
  // An empty box draws nothing.
  Canvas c(10, 10);
  EXPECT_TRUE(Rectangle(c.dc, 3, 3, 3, 8));
  EXPECT_TRUE(Rectangle(c.dc, 3, 3, 8, 3));
  EXPECT_TRUE(c.changed().empty());
}

TEST(GdiRectangle, WidePenIsCentredOnTheOutermostPixels) {
  // The brake box: a 10-pixel grey border on (235,440)-(275,490), its outer
  // top edge on row 435.
  Canvas c(kClientWidth, kClientHeight);
  {
    Tools t(c.dc, 10, 0xAAAAAA, 0xAAAAAB);
    Rectangle(c.dc, 235, 440, 275, 490);
  }
  EXPECT_EQ(c.box_of(0xAAAAAA), (pf::Rect{230, 435, 279, 494}));
  EXPECT_EQ(c.box_of(0xAAAAAB), (pf::Rect{240, 445, 269, 484}));
  EXPECT_EQ(c.changed(), (pf::Rect{230, 435, 279, 494}));
  // Square corners outside on the border rows, round ones at the corner.
  EXPECT_EQ(c.at(235, 435), 0xAAAAAAu);
  EXPECT_EQ(c.at(230, 440), 0xAAAAAAu);
  EXPECT_EQ(c.at(230, 435), kBackground);

  // The chart frame: white about five pixels beyond (460,5)-(810,355).
  Canvas d(900, 600, kBlack);
  {
    Tools t(d.dc, 10, kWhite, kWhite);
    Rectangle(d.dc, 460, 5, 810, 355);
  }
  EXPECT_EQ(d.box_of(kWhite), (pf::Rect{455, 0, 814, 359}));
  EXPECT_EQ(d.of(kWhite).size() + d.of(kBlack).size(), 900u * 600u);
  for (int y = 5; y < 355; y++) // no hole between border and fill
    ASSERT_EQ(d.row_of(y, kWhite),
              [] {
                std::vector<int> v;
                for (int x = 455; x < 814; x++)
                  v.push_back(x);
                return v;
              }())
        << "row " << y;
}

// ---- Ellipse ----

struct Ellipse_ {
  double cx, cy, a, b;
  // < 0 inside, > 0 outside, with the semi-axes grown by da.
  double level(double x, double y, double da) const {
    double A = a + da, B = b + da;
    double u = (x - cx) / A, v = (y - cy) / B;
    return u * u + v * v - 1;
  }
};

// The ellipse inscribed in the box's outline. Pixels are sampled at their
// centres: pass x + 0.5, y + 0.5 to level.
Ellipse_ of_box(int l, int t, int r, int b) {
  return Ellipse_{(l + r) / 2.0, (t + b) / 2.0, (r - l) / 2.0, (b - t) / 2.0};
}

TEST(GdiEllipse, FillsTheEllipseOfTheBoxWithAOnePixelOutline) {
  const int cases[][4] = {
      {5, 5, 36, 26},       {5, 5, 35, 25},   {101, 430, 201, 530},
      {245, 275, 275, 305}, {10, 10, 13, 50}, {0, 0, 3, 3},
      {40, 30, 5, 5}, // given the other way round
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k[0] << "," << k[1] << ")-("
                                    << k[2] << "," << k[3] << ")");
    int l = std::min(k[0], k[2]), r = std::max(k[0], k[2]);
    int t = std::min(k[1], k[3]), b = std::max(k[1], k[3]);
    int w = r + 10, h = b + 10;
    Canvas c(w, h);
    Tools tools(c.dc, 1);
    EXPECT_TRUE(Ellipse(c.dc, k[0], k[1], k[2], k[3]));
    Ellipse_ e = of_box(l, t, r, b);
    auto inside = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h && c.at(x, y) != kBackground;
    };
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        bool in = inside(x, y);
        // A little inside the inscribed ellipse: a 50-pixel circle's first
        // rows have 10 and 16 pixels, as Windows draws it.
        double lv = e.level(x + 0.5, y + 0.5, 0) +
                    std::min({4, r - l, b - t}) / (double)((r - l) * (b - t));
        if (std::fabs(lv) > 1e-9) {
          ASSERT_EQ(in, lv < 0) << "(" << x << "," << y << ")";
        }
        if (!in)
          continue;
        ASSERT_TRUE(x >= l && x < r && y >= t && y < b);
        // Pen exactly where a 4-neighbour is outside.
        bool edge = !inside(x - 1, y) || !inside(x + 1, y) ||
                    !inside(x, y - 1) || !inside(x, y + 1);
        ASSERT_EQ(c.at(x, y), edge ? kPen : kBrush)
            << "(" << x << "," << y << ")";
        // Symmetric in the box: mirrored left to right and top to bottom.
        ASSERT_EQ(c.at(l + r - 1 - x, y), c.at(x, y))
            << "(" << x << "," << y << ")";
        ASSERT_EQ(c.at(x, t + b - 1 - y), c.at(x, y))
            << "(" << x << "," << y << ")";
      }
    // On a row through the centre the ellipse spans the box's columns.
    if ((t + b) % 2 == 0) {
      int mid = (t + b) / 2;
      EXPECT_TRUE(inside(l, mid));
      EXPECT_TRUE(inside(r - 1, mid));
    }
  }
  // The generator's hub: radius 15 around (260, 290), drawn on the box's
  // first and last rows and columns alike.
  Canvas c(400, 400);
  {
    Tools tools(c.dc, 1);
    Ellipse(c.dc, 245, 275, 275, 305);
  }
  EXPECT_EQ(c.changed(), (pf::Rect{245, 275, 275, 305}));
  EXPECT_EQ(c.row_of(290, kPen), (std::vector<int>{245, 274}));
  // A voltmeter's disc, 50 pixels across: rows of 10, 16 and 22 pixels
  // first.
  Canvas v(120, 120);
  {
    Tools tools(v.dc, 1);
    Ellipse(v.dc, 5, 7, 55, 57);
  }
  EXPECT_EQ(v.row_of(7, kPen),
            (std::vector<int>{25, 26, 27, 28, 29, 30, 31, 32, 33, 34}));
  EXPECT_EQ(v.row_of(8, kPen).front(), 22);
  EXPECT_EQ(v.row_of(8, kPen).back(), 37);
  EXPECT_EQ(v.row_of(9, kPen).front(), 19);

  // An empty box draws nothing; a box one pixel wide stays in its column.
  Canvas d(20, 30);
  Tools tools(d.dc, 1);
  Ellipse(d.dc, 4, 4, 4, 20);
  Ellipse(d.dc, 4, 4, 20, 4);
  EXPECT_TRUE(d.changed().empty());
  Ellipse(d.dc, 10, 5, 11, 16);
  Ellipse(d.dc, 2, 20, 17, 21);
  for (const auto &p : d.of(kPen))
    EXPECT_TRUE(box_pixels(10, 5, 11, 16).count(p) ||
                box_pixels(2, 20, 17, 21).count(p));
}

TEST(GdiEllipse, WidePenCoversTheRingAroundTheCurve) {
  const int cases[][5] = {
      {4, 153, 183, 367, 397}, // the rotor disc
      {3, 153, 183, 367, 397},
      {10, 20, 20, 61, 51},
      {6, 10, 10, 15, 40}, // thinner than the pen: all pen
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "width " << k[0] << " (" << k[1] << "," << k[2] << ")-("
                 << k[3] << "," << k[4] << ")");
    int w = k[3] + 20, h = k[4] + 20;
    Canvas c(w, h);
    Tools tools(c.dc, k[0]);
    Ellipse(c.dc, k[1], k[2], k[3], k[4]);
    Ellipse_ e = of_box(k[1], k[2], k[3], k[4]);
    double half = k[0] / 2.0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        double outer = e.level(x + 0.5, y + 0.5, half);
        bool inner_exists = e.a > half && e.b > half;
        double inner = inner_exists ? e.level(x + 0.5, y + 0.5, -half) : 1;
        if (std::fabs(outer) < 1e-9 || std::fabs(inner) < 1e-9)
          continue;
        uint32_t expect = outer > 0 ? kBackground : inner < 0 ? kBrush : kPen;
        ASSERT_EQ(c.at(x, y), expect) << "(" << x << "," << y << ")";
      }
  }
  // The motor's rotor-disc wipe: 107 + 2 pixels around (260, 290), so that
  // on the centre row it reaches column 151, the inner edge of the left
  // coil's innermost turn (x = 150, 4 pixels wide).
  Canvas c(kClientWidth, kClientHeight);
  {
    Tools tools(c.dc, 4, kBackground + 1, kBackground + 1);
    Ellipse(c.dc, 153, 183, 367, 397);
  }
  EXPECT_EQ(c.changed(), (pf::Rect{151, 181, 369, 399}));
  EXPECT_EQ(c.row_of(290, kBackground + 1).front(), 151);
}

// ---- Polygon regions ----

void fill(HDC dc, std::vector<POINT> pts, int mode, uint32_t colour) {
  HRGN rgn = CreatePolygonRgn(pts.data(), (int)pts.size(), mode);
  HBRUSH brush = CreateSolidBrush(ref(colour));
  FillRgn(dc, rgn, brush);
  DeleteObject(rgn);
  DeleteObject(brush);
}

TEST(GdiRegion, AxisAlignedPolygonCoversItsBoxTopLeft) {
  Canvas c(30, 30);
  fill(c.dc, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, ALTERNATE, kBrush);
  EXPECT_EQ(c.of(kBrush), box_pixels(10, 10, 20, 20));
  // The same box through FillRect, with the brush passed, not the selected.
  Canvas d(30, 30);
  HBRUSH b = CreateSolidBrush(ref(kBrush));
  RECT r = {10, 10, 20, 20};
  EXPECT_NE(FillRect(d.dc, &r, b), 0);
  EXPECT_EQ(d.of(kBrush), box_pixels(10, 10, 20, 20));
  RECT inverted = {20, 20, 10, 10}, far = {-100000, 25, 100000, 1 << 30};
  FillRect(d.dc, &inverted, b);
  EXPECT_EQ(d.of(kBrush).size(), 100u);
  FillRect(d.dc, &far, b);
  EXPECT_EQ(d.of(kBrush).size(), 100u + 5 * 30);
  DeleteObject(b);
}

// Whether the sample point (x, y) is inside, counted edge by edge on the
// row through it: an edge spanning rows ymin <= y < ymax counts when its
// crossing lies at or left of x (exact, in integers).
bool inside_polygon(const std::vector<POINT> &pts, int mode, int x, int y) {
  int crossings = 0, winding = 0;
  for (size_t i = 0; i < pts.size(); i++) {
    POINT a = pts[i], b = pts[(i + 1) % pts.size()];
    if (a.y == b.y)
      continue;
    int dir = a.y < b.y ? 1 : -1;
    if (a.y > b.y)
      std::swap(a, b);
    if (y < a.y || y >= b.y)
      continue;
    if ((int64_t)(x - a.x) * (b.y - a.y) >= (int64_t)(y - a.y) * (b.x - a.x)) {
      crossings++;
      winding += dir;
    }
  }
  return mode == ALTERNATE ? crossings % 2 == 1 : winding != 0;
}

TEST(GdiRegion, PaintsExactlyTheSamplePointsInside) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(-10, 50), count(3, 7);
  for (int n = 0; n < 200; n++) {
    std::vector<POINT> pts(count(rng));
    for (POINT &p : pts)
      p = {coord(rng), coord(rng)};
    for (int mode : {ALTERNATE, WINDING}) {
      Canvas c(40, 40);
      fill(c.dc, pts, mode, kBrush);
      for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
          ASSERT_EQ(c.at(x, y) == kBrush, inside_polygon(pts, mode, x, y))
              << "polygon " << n << " mode " << mode << " at (" << x << "," << y
              << ")";
    }
  }
}

TEST(GdiRegion, SharedEdgesArePaintedExactlyOnce) {
  // Two triangles of a square, then random fans of triangles around a
  // centre: each pixel of the whole is painted by exactly one of them.
  std::vector<std::vector<std::vector<POINT>>> tilings = {
      {{{10, 10}, {50, 10}, {50, 50}}, {{10, 10}, {50, 50}, {10, 50}}},
      {{{10, 50}, {50, 10}, {50, 50}}, {{10, 10}, {50, 10}, {10, 50}}},
  };
  std::mt19937 rng(31);
  for (int n = 0; n < 20; n++) {
    std::vector<POINT> ring;
    int k = 3 + (int)(rng() % 8);
    for (int i = 0; i < k; i++) {
      // Gaps below half a turn keep the centre inside: the fan tiles.
      double ang = 6.283185307179586 * (i + (rng() % 100) / 400.0) / k;
      double rad = 8 + (double)(rng() % 25);
      ring.push_back({(LONG)std::lround(32 + rad * std::cos(ang)),
                      (LONG)std::lround(32 + rad * std::sin(ang))});
    }
    POINT centre = {32, 32};
    std::vector<std::vector<POINT>> fan;
    for (int i = 0; i < k; i++)
      fan.push_back({centre, ring[i], ring[(i + 1) % k]});
    tilings.push_back(fan);
  }
  for (size_t n = 0; n < tilings.size(); n++) {
    SCOPED_TRACE(testing::Message() << "tiling " << n);
    std::map<std::pair<int, int>, int> count;
    for (const auto &tri : tilings[n])
      for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(64, 64);
        fill(c.dc, tri, mode, kBrush);
        if (mode == WINDING) {
          for (const auto &p : c.of(kBrush))
            count[p]++;
        } else {
          Canvas w(64, 64);
          fill(w.dc, tri, WINDING, kBrush);
          EXPECT_EQ(c.of(kBrush), w.of(kBrush)); // same for a triangle
        }
      }
    for (const auto &pc : count)
      ASSERT_EQ(pc.second, 1)
          << "(" << pc.first.first << "," << pc.first.second << ")";
    // And together they paint what the outline as one polygon paints.
    if (n < 2) {
      Canvas whole(64, 64);
      fill(whole.dc, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, ALTERNATE,
           kBrush);
      EXPECT_EQ(count.size(), whole.of(kBrush).size());
    }
  }
}

TEST(GdiRegion, FillRulesAndDegeneratePolygons) {
  const std::vector<POINT> star = {
      {30, 2}, {47, 56}, {2, 22}, {58, 22}, {13, 56}}; // a pentagram
  Canvas even(60, 60), nonzero(60, 60);
  fill(even.dc, star, ALTERNATE, kBrush);
  fill(nonzero.dc, star, WINDING, kBrush);
  EXPECT_EQ(even.at(30, 32), kBackground); // the centre pentagon
  EXPECT_EQ(nonzero.at(30, 32), kBrush);
  EXPECT_EQ(even.at(30, 10), kBrush); // a point of the star
  EXPECT_EQ(nonzero.at(30, 10), kBrush);
  EXPECT_GT(nonzero.of(kBrush).size(), even.of(kBrush).size());

  // A square wound twice: winding number 2, crossing count even.
  const std::vector<POINT> twice = {{5, 5}, {25, 5}, {25, 25}, {5, 25},
                                    {5, 5}, {25, 5}, {25, 25}, {5, 25}};
  Canvas a(30, 30), w(30, 30);
  fill(a.dc, twice, ALTERNATE, kBrush);
  fill(w.dc, twice, WINDING, kBrush);
  EXPECT_TRUE(a.changed().empty());
  EXPECT_EQ(w.of(kBrush), box_pixels(5, 5, 25, 25));

  // A bow tie crosses itself: two triangles, left and right, meeting at
  // (20, 20).
  Canvas bow(40, 40);
  fill(bow.dc, {{0, 0}, {40, 40}, {40, 0}, {0, 40}}, ALTERNATE, kBrush);
  EXPECT_EQ(bow.at(20, 5), kBackground);
  EXPECT_EQ(bow.at(20, 35), kBackground);
  EXPECT_EQ(bow.at(5, 20), kBrush);
  EXPECT_EQ(bow.at(35, 20), kBrush);

  // Shapes without area paint nothing.
  const std::vector<std::vector<POINT>> flat = {
      {{3, 3}, {3, 3}, {3, 3}},
      {{1, 1}, {10, 10}, {20, 20}},
      {{1, 5}, {30, 5}, {12, 5}, {2, 5}},
      {{4, 1}, {4, 30}, {4, 9}},
      {{2, 2}, {20, 20}, {2, 2}, {20, 20}},
  };
  for (const auto &pts : flat)
    for (int mode : {ALTERNATE, WINDING}) {
      Canvas c(40, 40);
      fill(c.dc, pts, mode, kBrush);
      EXPECT_TRUE(c.changed().empty());
    }
}

TEST(GdiRegion, FarAndHugeVerticesAreClipped) {
  const LONG lo = INT32_MIN, hi = INT32_MAX;
  Canvas c(50, 40);
  // Covers the whole surface.
  fill(c.dc, {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}, ALTERNATE, kBrush);
  EXPECT_EQ(c.of(kBrush).size(), 50u * 40u);
  // Far away: nothing; a thin sliver across: clipped rows only.
  c.clear();
  fill(c.dc, {{lo, lo}, {lo + 5, lo}, {lo, hi}}, WINDING, kBrush);
  fill(c.dc, {{1000000, 10}, {2000000, 10}, {1500000, 30}}, ALTERNATE, kBrush);
  EXPECT_TRUE(c.changed().empty());
  fill(c.dc, {{lo, 10}, {hi, 10}, {hi, 13}, {lo, 13}}, WINDING, kBrush);
  EXPECT_EQ(c.of(kBrush), box_pixels(0, 10, 50, 13));
  // A triangle with one huge vertex: each row ends on the exact crossing.
  c.clear();
  fill(c.dc, {{0, 0}, {hi, 0}, {0, 30}}, ALTERNATE, kBrush);
  for (int y = 0; y < 30; y++)
    EXPECT_EQ(c.row_of(y, kBrush).size(), 50u) << "row " << y;
  EXPECT_TRUE(c.row_of(30, kBrush).empty());
}

TEST(GdiRegion, MagnetPolesShareTheirBase) {
  // The motor's poles at angle 0: north right, south left of x = 260.
  Canvas c(400, 400);
  fill(c.dc, {{347, 304}, {260, 305}, {260, 275}, {347, 276}}, ALTERNATE,
       0xFF0000);
  fill(c.dc, {{260, 305}, {173, 304}, {173, 276}, {260, 275}}, ALTERNATE,
       0x0000FF);
  for (int y = 276; y < 304; y++) {
    EXPECT_EQ(c.at(259, y), 0x0000FFu) << y;
    EXPECT_EQ(c.at(260, y), 0xFF0000u) << y;
  }
  // Row 275 holds only the tip of both poles' base corner: no area.
  EXPECT_EQ(c.box_of(0xFF0000), (pf::Rect{260, 276, 347, 305}));
  EXPECT_EQ(c.box_of(0x0000FF), (pf::Rect{173, 276, 260, 305}));
}

} // namespace
