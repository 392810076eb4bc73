// Pens two pixels wide or more: round dots, bands with round ends, and the
// erase that every moving figure relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gdi_canvas.h"

namespace {

typedef std::set<std::pair<int, int>> Pixels;

typedef __int128 Wide;

// Whether pixel (x, y) of a pen w wide lies in its dot at (cx, cy): the
// w x w box from (cx - w/2, cy - w/2), pixel centres within
// sqrt(w * w - min(w, 4)) / 2 of its centre.
bool in_dot(int64_t x, int64_t y, int w, int64_t cx, int64_t cy) {
  int64_t X = 2 * (x - (cx - w / 2)) + 1 - w;
  int64_t Y = 2 * (y - (cy - w / 2)) + 1 - w;
  return (Wide)X * X + (Wide)Y * Y <= (Wide)w * w - std::min(w, 4);
}

// The band of a stroke: the parallelogram between the segment moved by
// w / 2 along its normal either way, each offset rounded to whole pixels.
// Pixels strictly inside the parallelogram or in a dot are painted, those
// strictly outside both and both dots are not; those on an edge go by the
// top-left rule and are not checked here.
void expect_stroke(const Canvas &c, uint32_t colour, int w, int64_t x0,
                   int64_t y0, int64_t x1, int64_t y1) {
  long double dx = x1 - x0, dy = y1 - y0;
  // A zero-length stroke has no band, only its dot (and no NaN offsets).
  long double length = std::sqrt(dx * dx + dy * dy);
  long double k = length > 0 ? w / 2.0L / length : 0;
  int64_t ax = (int64_t)std::floor(k * dy + 0.5L);
  int64_t ay = (int64_t)std::floor(-k * dx + 0.5L);
  int64_t bx = (int64_t)std::floor(-k * dy + 0.5L);
  int64_t by = (int64_t)std::floor(k * dx + 0.5L);
  const int64_t px[4] = {x0 + ax, x1 + ax, x1 + bx, x0 + bx};
  const int64_t py[4] = {y0 + ay, y1 + ay, y1 + by, y0 + by};
  int wrong = 0;
  for (int y = 0; y < c.height(); y++)
    for (int x = 0; x < c.width(); x++) {
      int pos = 0, neg = 0;
      for (int i = 0; i < 4; i++) {
        int j = (i + 1) % 4;
        Wide e = (Wide)(px[j] - px[i]) * (y - py[i]) -
                 (Wide)(py[j] - py[i]) * (x - px[i]);
        pos += e > 0;
        neg += e < 0;
      }
      bool band_in = pos == 4 || neg == 4;
      bool band_out = pos > 0 && neg > 0;
      bool dot = in_dot(x, y, w, x0, y0) || in_dot(x, y, w, x1, y1);
      bool painted = c.at(x, y) == colour;
      if (((band_in || dot) && !painted) || (band_out && !dot && painted))
        if (wrong++ < 5)
          ADD_FAILURE() << "pixel (" << x << "," << y << ") is "
                        << (painted ? "" : "not ") << "painted";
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
  // A dot w pixels wide fills the w x w box from (x - w/2, y - w/2) but for
  // its corners: a plus sign at 3, and at 10 the dot that Windows draws for
  // the generator's wheel mark, 4 6 8 10 10 10 10 8 6 4 pixels across.
  const DotCase cases[] = {
      {2, {{-1, range(-1, 0)}, {0, range(-1, 0)}}},
      {3, {{-1, range(0, 0)}, {0, range(-1, 1)}, {1, range(0, 0)}}},
      {4,
       {{-2, range(-1, 0)},
        {-1, range(-2, 1)},
        {0, range(-2, 1)},
        {1, range(-1, 0)}}},
      {10,
       {{-5, range(-2, 1)},
        {-4, range(-3, 2)},
        {-3, range(-4, 3)},
        {-2, range(-5, 4)},
        {-1, range(-5, 4)},
        {0, range(-5, 4)},
        {1, range(-5, 4)},
        {2, range(-4, 3)},
        {3, range(-3, 2)},
        {4, range(-2, 1)}}},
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

TEST(GdiWide, StrokesAreBandsWithRoundEnds) {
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
    expect_stroke(c, kBlack, k[0], k[1], k[2], k[3], k[4]);
    // Both end points are covered, unlike a one-pixel line.
    EXPECT_EQ(c.at(k[1], k[2]), kBlack);
    EXPECT_EQ(c.at(k[3], k[4]), kBlack);
  }
  // A horizontal 4-pixel stroke: rows 18..21, the round ends reaching two
  // pixels beyond the end points on the middle rows, one on the outer rows.
  Canvas c(40, 40);
  stroke(c.dc, 4, kBlack, 10, 20, 30, 20);
  EXPECT_EQ(c.box_of(kBlack), (pf::Rect{8, 18, 32, 22}));
  EXPECT_EQ(c.row_of(18, kBlack), range(9, 30));
  EXPECT_EQ(c.row_of(20, kBlack), range(8, 31));
}

// Strokes of the programs as Windows draws them: the innermost turn of the
// lower-right coil (4 pixels wide, 9 pixels across its rows where the exact
// band is 8) and a radial field arrow's shaft (3 pixels).
TEST(GdiWide, CoilTurnAndArrowShaftAsWindowsDrawsThem) {
  Canvas c(500, 500);
  stroke(c.dc, 4, kBlack, 358, 360, 271, 410);
  EXPECT_EQ(c.of(kBlack).size(), 460u);
  const std::pair<int, std::vector<int>> rows[] = {
      {358, range(357, 358)}, {359, range(356, 359)}, {360, range(354, 359)},
      {361, range(352, 358)}, {362, range(351, 358)}, {363, range(349, 357)},
      {364, range(347, 355)}, {365, range(345, 353)}, {404, range(277, 285)},
      {405, range(276, 284)}, {406, range(274, 282)}, {407, range(272, 280)},
      {408, range(270, 278)}, {409, range(269, 277)}, {410, range(269, 275)},
      {411, range(270, 273)},
  };
  for (const auto &r : rows)
    EXPECT_EQ(c.row_of(r.first, kBlack), r.second) << "row " << r.first;

  Canvas d(400, 400);
  stroke(d.dc, 3, kBlack, 365, 290, 345, 290);
  EXPECT_EQ(d.box_of(kBlack), (pf::Rect{344, 289, 367, 292}));
  EXPECT_EQ(d.row_of(289, kBlack), range(345, 365));
  EXPECT_EQ(d.row_of(290, kBlack), range(344, 366));
  EXPECT_EQ(d.row_of(291, kBlack), range(345, 365));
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
    // The same width, at least two pixels more, or 4 over 3 (the motor's
    // arrows): a pen just one pixel wider does not always cover the dots.
    for (const Stroke &s : strokes) {
      int w = std::uniform_int_distribution<int>(s.w, 10)(rng);
      if (w == s.w + 1 && s.w != 3)
        w = s.w;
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
    std::vector<Pixels> of_width;
    for (int w = 0; w <= 12; w++) {
      Canvas c(60, 60);
      stroke(c.dc, w, kBlack, x0, y0, x1, y1);
      of_width.push_back(c.of(kBlack));
    }
    // Each width covers those at least two below it, and 4 covers 3.
    for (int w = 2; w <= 12; w++)
      for (int v = 0; v < w; v++) {
        if (v == w - 1 && !(v == 3 && w == 4))
          continue;
        for (const auto &p : of_width[v])
          ASSERT_TRUE(of_width[w].count(p))
              << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1
              << "): width " << w << " misses (" << p.first << "," << p.second
              << ") of width " << v;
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
    expect_stroke(c, kBlack, (int)k[0], k[1], k[2], k[3], k[4]);
  }
}

TEST(GdiWide, ClipRectanglesLeaveTheSamePixelsInside) {
  // The lever of the brake on the whole window and on a paint of one strip.
  const int w = kClientWidth, h = kClientHeight;
  std::vector<pf::Rect> clip = {{0, 500, 200, h}, {100, 300, 140, 500}};
  Canvas whole(w, h), part(w, h, kBackground, clip);
  for (Canvas *c : {&whole, &part})
    stroke(c->dc, 2, 0x640064, 262, 294, -50, 668);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      bool inside = (y >= 500 && x < 200) || (x >= 100 && x < 140 && y >= 300);
      ASSERT_EQ(part.at(x, y), inside ? whole.at(x, y) : kBackground)
          << "(" << x << "," << y << ")";
    }
  // The lever leaves the window through its bottom edge, near x = 43.
  pf::Rect box = whole.box_of(0x640064);
  EXPECT_EQ(box.bottom, h);
  EXPECT_NEAR(box.left, 43, 2);
  EXPECT_EQ(box.top, 293); // the round end: its 2 x 2 dot
}

} // namespace
