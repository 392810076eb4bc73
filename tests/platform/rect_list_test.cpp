// Rectangles and the damage list that drawing feeds and backends read.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "rect_list.h"

namespace {

using pf::Rect;
using pf::RectList;

TEST(Rect, IntersectUniteContain) {
  const Rect a{0, 0, 10, 10}, b{5, 5, 20, 8}, far{30, 30, 40, 40}, none;
  EXPECT_EQ(a.intersect(b), (Rect{5, 5, 10, 8}));
  EXPECT_TRUE(a.intersect(far).empty());
  EXPECT_EQ(a.unite(b), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(a.unite(none), a); // an empty side counts for nothing
  EXPECT_EQ(none.unite(far), far);
  EXPECT_TRUE(a.contains(Rect{2, 2, 10, 10}));
  EXPECT_FALSE(a.contains(b));
  EXPECT_TRUE(a.contains(none));
  EXPECT_TRUE(a.contains(0, 0));
  EXPECT_FALSE(a.contains(10, 5)); // right and bottom are exclusive
  EXPECT_EQ((Rect{3, 4, 3, 9}).area(), 0);
  EXPECT_EQ(b.area(), 45);
}

// Whether every pixel of `r` lies in some rectangle of `d`.
bool covered(const RectList &d, const Rect &r) {
  for (int y = r.top; y < r.bottom; y++)
    for (int x = r.left; x < r.right; x++) {
      bool in = false;
      for (const Rect &q : d)
        in = in || q.contains(x, y);
      if (!in)
        return false;
    }
  return true;
}

TEST(RectList, RectanglesJoinOnlyWhereTheirUnionWastesNextToNothing) {
  RectList d;
  EXPECT_TRUE(d.empty());
  d.add(Rect{});
  EXPECT_TRUE(d.empty());
  d.add(Rect{0, 0, 10, 10});
  d.add(Rect{10, 0, 20, 10}); // shares an edge: nothing wasted
  d.add(Rect{5, 2, 8, 6});    // inside
  ASSERT_EQ(d.size(), 1);
  EXPECT_EQ(*d.begin(), (Rect{0, 0, 20, 10}));
  // Squares overlapping by a corner: their union covers 128 pixels that
  // neither covers, so both stay.
  d.add(Rect{0, 0, 20, 20});
  d.add(Rect{8, 8, 28, 28});
  d.add(Rect{200, 200, 201, 201});
  EXPECT_EQ(d.size(), 3);
  d.clear();
  d.add(Rect{0, 0, 20, 10});
  // The next band of a slanted stroke: joining would cover 200 pixels that
  // neither covers, so both stay.
  d.add(Rect{20, 10, 40, 20});
  EXPECT_EQ(d.size(), 2);
  d.add(Rect{100, 100, 110, 110});
  EXPECT_EQ(d.size(), 3);
  // Filling the staircase: each piece is held apart until the next one
  // comes, then joins the others, in a cascade once it makes them one.
  d.add(Rect{0, 10, 20, 20});
  EXPECT_EQ(d.size(), 4);
  d.add(Rect{20, 0, 40, 10});
  EXPECT_EQ(d.size(), 4);
  d.add(Rect{200, 200, 201, 201});
  ASSERT_EQ(d.size(), 3);
  EXPECT_NE(std::find(d.begin(), d.end(), Rect{0, 0, 40, 20}), d.end());
  EXPECT_EQ(d.bounds(), (Rect{0, 0, 201, 201}));
  d.clear();
  // One held apart that lies inside a listed one adds nothing once it goes
  // to the others.
  d.add(Rect{0, 0, 50, 50});
  d.add(Rect{100, 100, 110, 110});
  d.add(Rect{10, 10, 20, 20});
  d.add(Rect{300, 300, 301, 301});
  EXPECT_EQ(d.size(), 3);
  EXPECT_EQ(std::count(d.begin(), d.end(), Rect{10, 10, 20, 20}), 0);
  d.clear();
  EXPECT_TRUE(d.empty());
  // Clipping everything away leaves nothing to join the next one to.
  d.add(Rect{0, 0, 10, 10});
  d.clip(Rect{50, 50, 60, 60});
  EXPECT_TRUE(d.empty());
  d.add(Rect{5, 5, 8, 8});
  ASSERT_EQ(d.size(), 1);
  EXPECT_EQ(*d.begin(), (Rect{5, 5, 8, 8}));
  d.add(Rect{100, 100, 110, 110});
  EXPECT_EQ(d.bounds(), (Rect{5, 5, 110, 110}));
  d.clear();
  EXPECT_TRUE(d.empty());
  EXPECT_TRUE(d.bounds().empty());
}

TEST(RectList, PastTheLimitEverythingStaysCovered) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; round++) {
    RectList d;
    std::vector<Rect> added;
    const int n = (int)(rng() % 120);
    for (int i = 0; i < n; i++) {
      const int x = (int)(rng() % 300), y = (int)(rng() % 200);
      const Rect r{x, y, x + 1 + (int)(rng() % 12), y + 1 + (int)(rng() % 12)};
      d.add(r);
      added.push_back(r);
    }
    ASSERT_LE(d.size(), RectList::kMaxRects);
    Rect all;
    for (const Rect &r : added) {
      ASSERT_TRUE(covered(d, r)) << "round " << round;
      all = all.unite(r);
    }
    EXPECT_EQ(d.bounds(), all);
  }
}

} // namespace
