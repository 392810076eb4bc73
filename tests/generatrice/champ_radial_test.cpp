// The rotor's field as twelve radial arrows.
#include "champ_radial.h"

#include <math.h>

#include "fixture.h"

namespace {

using ChampRadial = Generatrice;

// Drawing pass at teta = 0, directions in drawing order: tip, base, barbs.
const POINT FLECHES[12][4] = {
    {{365, 290}, {345, 290}, {360, 285}, {360, 295}}, // 0
    {{223, 226}, {218, 217}, {217, 226}, {226, 221}}, // 4pi/3
    {{223, 354}, {218, 363}, {226, 359}, {217, 354}}, // 2pi/3
    {{196, 290}, {176, 290}, {190, 294}, {191, 285}}, // pi, above the true pi
    {{307, 372}, {302, 363}, {310, 367}, {301, 372}}, // pi/3
    {{307, 208}, {302, 217}, {301, 208}, {310, 213}}, // -pi/3
    {{348, 341}, {333, 332}, {347, 334}, {342, 343}}, // pi/6
    {{260, 205}, {260, 206}, {256, 205}, {265, 205}}, // 3pi/2
    {{202, 323}, {187, 332}, {201, 330}, {196, 321}}, // 5pi/6
    {{202, 257}, {187, 248}, {196, 259}, {201, 250}}, // 7pi/6
    {{260, 374}, {260, 374}, {264, 374}, {255, 374}}, // pi/2
    {{348, 239}, {333, 248}, {342, 237}, {347, 246}}, // -pi/6
};

// The three strokes of an arrow: shaft tip to base, then tip to each barb.
void ExpectArrow(const pf::DrawCall *c, const POINT a[4], COLORREF colour,
                 const char *what) {
  for (int s = 0; s < 3; s++) {
    EXPECT_EQ(c[s].kind, pf::Draw::Polyline);
    ASSERT_EQ(c[s].points.size(), 2u);
    EXPECT_EQ(c[s].points[0], a[0]) << what << " stroke " << s;
    EXPECT_EQ(c[s].points[1], a[s + 1]) << what << " stroke " << s;
    EXPECT_EQ(c[s].pen_colour, colour) << what;
    EXPECT_EQ(c[s].pen_width, 3) << what;
  }
}

TEST_F(ChampRadial, TwelveArrowsEachErasedThenDrawn) {
  // Erased at 0, drawn at 0: both passes give the table's strokes.
  auto calls = Dessin([](HDC dc) { RadialChamp(dc, 0, 0); });
  ASSERT_EQ(calls.size(), 72u);
  for (int d = 0; d < 12; d++) {
    std::string what = "direction " + std::to_string(d);
    ExpectArrow(&calls[6 * d], FLECHES[d], RGB(0, 200, 200), what.c_str());
    ExpectArrow(&calls[6 * d + 3], FLECHES[d], RGB(255, 0, 0), what.c_str());
  }
}

TEST_F(ChampRadial, ErasesAtTheOldAngleAndDrawsAtTheNew) {
  // A half turn reverses every arrow: the arrow drawn at pi on the ray 0 is
  // the inward one, and erasing at 0 removes the outward one.
  auto calls = Dessin([](HDC dc) { VecteurChamps(dc, 3.1415927f, 0, 0, 85); });
  ASSERT_EQ(calls.size(), 6u);
  ExpectArrow(&calls[0], FLECHES[0], RGB(0, 200, 200), "erased");
  const POINT inward[4] = {{325, 290}, {345, 290}, {330, 285}, {330, 295}};
  ExpectArrow(&calls[3], inward, RGB(255, 0, 0), "drawn");
}

// The arrows stay inside the rotor disc, clear of the hub, at any angle.
TEST_F(ChampRadial, ArrowsStayBetweenHubAndDiscEdge) {
  for (int k = 0; k < 50; k++) {
    float a = k * 0.263f - 6;
    auto calls = Dessin([&](HDC dc) { RadialChamp(dc, a, a - 0.2f); });
    ASSERT_EQ(calls.size(), 72u);
    for (auto &c : calls)
      for (auto &p : c.points) {
        double r = hypot(p.x - CENTRE_X, p.y - CENTRE_Y);
        EXPECT_LE(r, 105.5) << "teta " << a;
        EXPECT_GE(r, 63) << "teta " << a;
      }
  }
}

} // namespace
