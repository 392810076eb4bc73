// Pens two pixels wide or more: round dots, capsule strokes, and the erase
// that every moving figure relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gdi_canvas.h"

namespace {

typedef std::set<std::pair<int, int>> Pixels;

// Distance from the sample point (x, y) to the segment, in long double.
long double distance(long double x, long double y, long double x0,
                     long double y0, long double x1, long double y1) {
  long double dx = x1 - x0, dy = y1 - y0;
  long double len2 = dx * dx + dy * dy;
  long double t = len2 == 0 ? 0 : ((x - x0) * dx + (y - y0) * dy) / len2;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  long double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// Every pixel clearly inside the capsule is painted, none clearly outside.
void expect_capsule(const Canvas &c, uint32_t colour, int width, int64_t x0,
                    int64_t y0, int64_t x1, int64_t y1) {
  const long double r = width / 2.0L;
  int wrong = 0;
  for (int y = 0; y < c.height(); y++)
    for (int x = 0; x < c.width(); x++) {
      long double d = distance(x, y, x0, y0, x1, y1);
      bool painted = c.at(x, y) == colour;
      if ((d < r - 1e-6L && !painted) || (d > r + 1e-6L && painted))
        if (wrong++ < 5)
          ADD_FAILURE() << "pixel (" << x << "," << y << ") at distance "
                        << (double)d << " is " << (painted ? "" : "not ")
                        << "painted";
    }
  EXPECT_EQ(wrong, 0);
}

// Row offsets -> the columns (offsets from the centre) of a dot's row.
struct DotCase {
  int width;
  std::vector<std::pair<int, std::vector<int>>> rows;
};

std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; i++)
    v.push_back(i);
  return v;
}

TEST(GdiWide, ZeroLengthStrokeIsADotOfThePenWidth) {
  // Sample points with top-left rule: a row that only touches the disc at a
  // single point (the top row of an even width) stays empty.
  const DotCase cases[] = {
      {2, {{0, range(-1, 0)}}},
      {3, {{-1, range(-1, 1)}, {0, range(-1, 1)}, {1, range(-1, 1)}}},
      {4, {{-1, range(-1, 1)}, {0, range(-2, 1)}, {1, range(-1, 1)}}},
      {10,
       {{-4, range(-3, 2)},
        {-3, range(-4, 3)},
        {-2, range(-4, 4)},
        {-1, range(-4, 4)},
        {0, range(-5, 4)},
        {1, range(-4, 4)},
        {2, range(-4, 4)},
        {3, range(-4, 3)},
        {4, range(-3, 2)}}},
  };
  for (const DotCase &k : cases) {
    SCOPED_TRACE(testing::Message() << "width " << k.width);
    Canvas c(40, 40);
    stroke(c.dc, k.width, kBlack, 20, 20, 20, 20);
    Pixels expect;
    for (const auto &row : k.rows)
      for (int dx : row.second)
        expect.insert({20 + dx, 20 + row.first});
    EXPECT_EQ(c.of(kBlack), expect);

    // LineTo to the same point draws the same dot.
    Canvas d(40, 40);
    HPEN pen = CreatePen(PS_SOLID, k.width, 0);
    SelectObject(d.dc, pen);
    MoveToEx(d.dc, 20, 20, nullptr);
    LineTo(d.dc, 20, 20);
    EXPECT_EQ(d.of(kBlack), expect);
    pf::dc_close(d.dc);
    d.dc = nullptr;
    DeleteObject(pen);
  }
}

TEST(GdiWide, StrokesAreCapsulesWithRoundEnds) {
  const int cases[][5] = {
      // width, x0, y0, x1, y1
      {4, 10, 20, 30, 20}, {4, 20, 5, 20, 35},  {3, 5, 5, 35, 30},
      {5, 35, 8, 4, 31},   {10, 8, 30, 32, 12}, {6, 12, 3, 17, 37},
      {2, 3, 3, 36, 4},    {7, 30, 30, 29, 10}, {9, 20, 20, 21, 21},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "width " << k[0] << " (" << k[1] << "," << k[2] << ")-("
                 << k[3] << "," << k[4] << ")");
    Canvas c(40, 40);
    stroke(c.dc, k[0], kBlack, k[1], k[2], k[3], k[4]);
    expect_capsule(c, kBlack, k[0], k[1], k[2], k[3], k[4]);
    // Both end points are covered, unlike a one-pixel line.
    EXPECT_EQ(c.at(k[1], k[2]), kBlack);
    EXPECT_EQ(c.at(k[3], k[4]), kBlack);
  }
  // A horizontal 4-pixel stroke: rows 18..21, the round ends reaching two
  // pixels beyond the end points on the middle row.
  Canvas c(40, 40);
  stroke(c.dc, 4, kBlack, 10, 20, 30, 20);
  EXPECT_EQ(c.box_of(kBlack), (pf::Rect{8, 18, 32, 22}));
  EXPECT_EQ(c.row_of(18, kBlack), range(10, 29));
  EXPECT_EQ(c.row_of(20, kBlack), range(8, 31));
}

TEST(GdiWide, PolylineIsTheUnionOfItsSegmentsWithRoundJoins) {
  const POINT path[4] = {{5, 30}, {20, 8}, {34, 30}, {34, 12}};
  Canvas joined(40, 40), apart(40, 40);
  HPEN pen = CreatePen(PS_SOLID, 5, 0);
  HGDIOBJ old = SelectObject(joined.dc, pen);
  Polyline(joined.dc, path, 4);
  SelectObject(joined.dc, old);
  DeleteObject(pen);
  for (int i = 0; i < 3; i++)
    stroke(apart.dc, 5, kBlack, path[i].x, path[i].y, path[i + 1].x,
           path[i + 1].y);
  EXPECT_EQ(joined.of(kBlack), apart.of(kBlack));
  // The sharp join at (20, 8) is rounded: nothing beyond 2.5 pixels of it.
  for (const auto &p : joined.of(kBlack))
    EXPECT_GE(p.second, 8 - 2);
}

TEST(GdiWide, RedrawingWithAnEqualOrWiderBackgroundPenErasesCompletely) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> coord(-15, 75), width(1, 10);
  std::uniform_int_distribution<int> shape(0, 3);
  Canvas c(60, 60);
  struct Stroke {
    int w, x0, y0, x1, y1;
  };
  for (int round = 0; round < 40; round++) {
    std::vector<Stroke> strokes;
    for (int n = 0; n < 25; n++) {
      Stroke s{width(rng), coord(rng), coord(rng), coord(rng), coord(rng)};
      switch (shape(rng)) { // dots and axis-parallel strokes too
      case 0:
        s.x1 = s.x0, s.y1 = s.y0;
        break;
      case 1:
        s.y1 = s.y0;
        break;
      case 2:
        s.x1 = s.x0 + (int)(rng() % 3) - 1;
        break;
      }
      strokes.push_back(s);
      stroke(c.dc, s.w, 0x123456, s.x0, s.y0, s.x1, s.y1);
    }
    for (const Stroke &s : strokes) {
      int w = std::uniform_int_distribution<int>(s.w, 10)(rng);
      stroke(c.dc, w, kBackground, s.x0, s.y0, s.x1, s.y1);
    }
    ASSERT_TRUE(c.changed().empty()) << "round " << round;
  }
}

TEST(GdiWide, CoverageGrowsWithTheWidth) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coord(5, 55);
  for (int n = 0; n < 60; n++) {
    int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
    Pixels previous;
    for (int w = 0; w <= 12; w++) {
      Canvas c(60, 60);
      stroke(c.dc, w, kBlack, x0, y0, x1, y1);
      Pixels now = c.of(kBlack);
      for (const auto &p : previous)
        ASSERT_TRUE(now.count(p))
            << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << "): width "
            << w << " misses (" << p.first << "," << p.second << ")";
      previous = now;
    }
  }
}

TEST(GdiWide, FarAndHugeStrokesAreClipped) {
  const int64_t lo = INT32_MIN, hi = INT32_MAX;
  const int64_t cases[][5] = {
      {2, 262, 294, -50, 668}, // the brake lever
      {10, 262, 294, -50, 668},
      {3, lo, 30, hi, 34},
      {10, 40, lo, 44, hi},
      {6, lo, lo, hi, hi},
      {4, 20, 20, hi, hi - 3},
      {10, -1000, -1000, -1000, -1000}, // a dot far away
      {8, lo, lo, lo, lo},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "width " << k[0] << " (" << k[1] << "," << k[2] << ")-("
                 << k[3] << "," << k[4] << ")");
    Canvas c(80, 60);
    stroke(c.dc, (int)k[0], kBlack, (int)k[1], (int)k[2], (int)k[3], (int)k[4]);
    expect_capsule(c, kBlack, (int)k[0], k[1], k[2], k[3], k[4]);
  }
}

TEST(GdiWide, ClipRectanglesLeaveTheSamePixelsInside) {
  // The lever of the brake on the whole window and on a paint of one strip.
  std::vector<pf::Rect> clip = {{0, 500, 200, 557}, {100, 300, 140, 500}};
  Canvas whole(780, 557), part(780, 557, kBackground, clip);
  for (Canvas *c : {&whole, &part})
    stroke(c->dc, 2, 0x640064, 262, 294, -50, 668);
  for (int y = 0; y < 557; y++)
    for (int x = 0; x < 780; x++) {
      bool inside = (y >= 500 && x < 200) || (x >= 100 && x < 140 && y >= 300);
      ASSERT_EQ(part.at(x, y), inside ? whole.at(x, y) : kBackground)
          << "(" << x << "," << y << ")";
    }
  // The lever leaves the window through its bottom edge, near x = 43.
  pf::Rect box = whole.box_of(0x640064);
  EXPECT_EQ(box.bottom, 557);
  EXPECT_NEAR(box.left, 43, 2);
  EXPECT_EQ(box.top, 294); // row 293 only touches the round end
}

} // namespace
