// One-pixel lines: the end rule, polylines, and clipping of far-away and
// huge end points.
#include <gtest/gtest.h>

#include <random>

#include "gdi_canvas.h"

namespace {

typedef std::set<std::pair<int, int>> Pixels;

// The pixels a one-pixel line from (x0, y0) to (x1, y1) must have inside
// [0, w) x [0, h), from the definition: one pixel per step along the major
// axis, the last point left out, at the minor coordinate nearest to the
// ideal line, halves rounded away from the first point. Looks only at the
// window's columns (or rows), so it copes with any end points.
Pixels ideal_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int w,
                  int h) {
  Pixels out;
  bool xmajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
  int64_t M0 = xmajor ? x0 : y0, M1 = xmajor ? x1 : y1;
  int64_t m0 = xmajor ? y0 : x0, m1 = xmajor ? y1 : x1;
  int64_t dM = M1 - M0, dm = m1 - m0;
  int64_t adM = std::llabs(dM);
  int extent = xmajor ? w : h;
  for (int M = 0; M < extent; M++) {
    int64_t i = dM >= 0 ? M - M0 : M0 - M; // step number
    if (i < 0 || i >= adM)
      continue;
    // Nearest integer to m0 + i * dm / adM, ties away from m0.
    __int128 num = (__int128)i * (dm < 0 ? -dm : dm);
    __int128 off = (2 * num + adM) / (2 * (__int128)adM);
    __int128 m = dm < 0 ? m0 - off : m0 + off;
    int limit = xmajor ? h : w;
    if (m < 0 || m >= limit)
      continue;
    if (xmajor)
      out.insert({M, (int)m});
    else
      out.insert({(int)m, M});
  }
  return out;
}

TEST(GdiLines, LastPointIsLeftOutInEveryDirection) {
  // Octants, axes, diagonals, steep and shallow, both ways round.
  const int cases[][4] = {
      {10, 10, 30, 10}, {30, 10, 10, 10}, {10, 10, 10, 30}, {10, 30, 10, 10},
      {10, 10, 30, 30}, {30, 30, 10, 10}, {10, 30, 30, 10}, {30, 10, 10, 30},
      {5, 5, 35, 17},   {35, 17, 5, 5},   {5, 17, 35, 5},   {35, 5, 5, 17},
      {12, 3, 20, 37},  {20, 37, 12, 3},  {12, 37, 20, 3},  {20, 3, 12, 37},
      {0, 0, 1, 0},     {0, 0, 1, 1},     {7, 7, 9, 8},     {9, 8, 7, 7},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k[0] << "," << k[1] << ")-("
                                    << k[2] << "," << k[3] << ")");
    Canvas c(40, 40);
    MoveToEx(c.dc, k[0], k[1], nullptr);
    EXPECT_TRUE(LineTo(c.dc, k[2], k[3]));
    Pixels got = c.of(kBlack);
    EXPECT_EQ(got, ideal_line(k[0], k[1], k[2], k[3], 40, 40));
    EXPECT_EQ((int)got.size(),
              std::max(std::abs(k[2] - k[0]), std::abs(k[3] - k[1])));
    EXPECT_TRUE(got.count({k[0], k[1]}));
    EXPECT_FALSE(got.count({k[2], k[3]}));
  }
}

TEST(GdiLines, ZeroLengthDrawsNothingAndPolylineJoinsOnce) {
  Canvas c(20, 20);
  POINT dot[2] = {{5, 5}, {5, 5}};
  EXPECT_TRUE(Polyline(c.dc, dot, 2));
  MoveToEx(c.dc, 7, 7, nullptr);
  LineTo(c.dc, 7, 7);
  EXPECT_TRUE(c.changed().empty());

  POINT path[4] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  Polyline(c.dc, path, 4);
  Pixels expect;
  for (int i = 0; i < 6; i++) {
    expect.insert({2 + i, 2}); // (8,2) comes from the second segment
    expect.insert({8, 2 + i});
    expect.insert({8 - i, 8});
  }
  EXPECT_EQ(c.of(kBlack), expect); // the final (2, 8) is not drawn

  // One point, or none, is not a line.
  EXPECT_FALSE(Polyline(c.dc, path, 1));
  EXPECT_FALSE(Polyline(c.dc, nullptr, 2));
}

TEST(GdiLines, PolylineLeavesCurrentPositionAndLineToMovesIt) {
  Canvas c(20, 20);
  MoveToEx(c.dc, 1, 1, nullptr);
  POINT path[2] = {{10, 15}, {15, 15}};
  Polyline(c.dc, path, 2);
  LineTo(c.dc, 1, 5); // still from (1, 1)
  LineTo(c.dc, 5, 5); // from (1, 5)
  POINT pos;
  MoveToEx(c.dc, 0, 0, &pos);
  EXPECT_EQ(pos.x, 5);
  EXPECT_EQ(pos.y, 5);
  EXPECT_EQ(c.at(1, 1), kBlack);
  EXPECT_EQ(c.at(1, 4), kBlack);
  EXPECT_EQ(c.at(4, 5), kBlack);
  EXPECT_EQ(c.at(10, 15), kBlack);
}

TEST(GdiLines, ClippedLinesKeepThePixelsOfTheWholeLine) {
  // The same random lines drawn on a large surface and on a small one that
  // sees only part of it (coordinates moved by the offset).
  const int off = 400;
  Canvas big(1000, 1000);
  Canvas small(100, 80);
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> d(-off, 600);
  for (int n = 0; n < 300; n++) {
    int x0 = d(rng), y0 = d(rng), x1 = d(rng), y1 = d(rng);
    big.clear();
    small.clear();
    MoveToEx(big.dc, x0 + off, y0 + off, nullptr);
    LineTo(big.dc, x1 + off, y1 + off);
    MoveToEx(small.dc, x0, y0, nullptr);
    LineTo(small.dc, x1, y1);
    for (int y = 0; y < small.height(); y++)
      for (int x = 0; x < small.width(); x++)
        ASSERT_EQ(small.at(x, y), big.at(x + off, y + off))
            << "line (" << x0 << "," << y0 << ")-(" << x1 << "," << y1
            << ") at (" << x << "," << y << ")";
  }
}

TEST(GdiLines, HugeEndPointsAreClippedExactly) {
  const int64_t lo = INT32_MIN, hi = INT32_MAX;
  const int64_t cases[][4] = {
      {262, 294, -50, 668}, // the brake lever, with a thin pen
      {lo, lo, hi, hi},     // the whole diagonal
      {lo, 37, hi, 41},     // nearly horizontal, across everything
      {31, lo, 33, hi},     // nearly vertical
      {hi, 12, lo, 70},     // right to left
      {-1000000007, 5, 999999937, 60},
      {20, 20, hi, hi - 1},  // from inside to far away
      {hi, lo, 20, 20},      // from far away to inside
      {lo, lo, lo + 10, hi}, // entirely left of the window
      {-5, -5, -5000, -1},   // entirely above and left
      {0, 0, 100, 0},        // along the top edge
      {99, 0, 99, 100},      // along the right edge
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k[0] << "," << k[1] << ")-("
                                    << k[2] << "," << k[3] << ")");
    Canvas c(100, 80);
    POINT pts[2] = {{(LONG)k[0], (LONG)k[1]}, {(LONG)k[2], (LONG)k[3]}};
    EXPECT_TRUE(Polyline(c.dc, pts, 2));
    EXPECT_EQ(c.of(kBlack), ideal_line(k[0], k[1], k[2], k[3], 100, 80));
    // Nothing but the line changed.
    EXPECT_EQ(c.of(kBlack).size() + c.of(kBackground).size(), 100u * 80u);
  }
}

TEST(GdiLines, SeveralClipRectanglesClipEachPixel) {
  // An L-shaped clip area, as a paint of a grown window has.
  std::vector<pf::Rect> clip = {{0, 0, 60, 20}, {40, 20, 60, 50}};
  Canvas clipped(60, 50, kBackground, clip);
  Canvas whole(60, 50);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> d(-20, 80);
  for (int n = 0; n < 100; n++) {
    POINT pts[3] = {{d(rng), d(rng)}, {d(rng), d(rng)}, {d(rng), d(rng)}};
    clipped.clear();
    whole.clear();
    Polyline(clipped.dc, pts, 3);
    Polyline(whole.dc, pts, 3);
    for (int y = 0; y < 50; y++)
      for (int x = 0; x < 60; x++) {
        bool inside = (y < 20) || (x >= 40);
        ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : kBackground)
            << "at (" << x << "," << y << ")";
      }
  }
}

} // namespace
