// The drive wheel, its belt, hub and turning mark.
#include "roue.h"

#include "fixture.h"

namespace {

using Roue = Generatrice;

TEST_F(Roue, FullDrawingAtRest) {
  auto calls = Dessin([](HDC dc) { Mecanic_entraine(dc, 0, 0, true); });
  ASSERT_EQ(calls.size(), 6u);

  // The wheel: 101, not 100, since 220 cos(2pi/3) - 50 truncates to -159.
  EXPECT_EQ(calls[0].kind, pf::Draw::Ellipse);
  EXPECT_EQ(calls[0].points, Points({{101, 430}, {201, 530}}));
  EXPECT_EQ(calls[0].pen_width, 1);
  EXPECT_EQ(calls[0].pen_colour, 0u);
  EXPECT_EQ(calls[0].brush_colour, 0xFFFFFFu); // the fresh context's brush

  EXPECT_EQ(calls[1].kind, pf::Draw::Polyline);
  EXPECT_EQ(calls[1].points, Points({{250, 280}, {115, 445}}));
  EXPECT_EQ(calls[2].points, Points({{270, 300}, {194, 505}}));
  EXPECT_EQ(calls[2].pen_width, 1);

  EXPECT_EQ(calls[3].kind, pf::Draw::Ellipse);
  EXPECT_EQ(calls[3].points, Points({{245, 275}, {275, 305}}));
  EXPECT_EQ(calls[3].brush_colour, 0xFFFFFFu);

  // The mark is erased in white, then drawn in black, both 10 wide.
  EXPECT_EQ(calls[4].points, Points({{181, 480}, {181, 480}}));
  EXPECT_EQ(calls[4].pen_colour, 0xFFFFFFu);
  EXPECT_EQ(calls[4].pen_width, 10);
  EXPECT_EQ(calls[5].points, Points({{181, 480}, {181, 480}}));
  EXPECT_EQ(calls[5].pen_colour, 0u);
  EXPECT_EQ(calls[5].pen_width, 10);
}

TEST_F(Roue, TickLeavesTheOutlineAlone) {
  auto calls = Dessin([](HDC dc) { Mecanic_entraine(dc, 0, 0, false); });
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, pf::Draw::Polyline);
  EXPECT_EQ(calls[2].kind, pf::Draw::Ellipse);
  EXPECT_EQ(calls[2].points, Points({{245, 275}, {275, 305}}));
}

TEST_F(Roue, MarkTurnsThroughThreeTenthsOfTheRotor) {
  struct {
    float teta;
    POINT centre;
  } cases[] = {{0, {181, 480}}, {1, {179, 488}},  {-1, {179, 472}},
               {5, {153, 509}}, {-5, {153, 451}}, {10, {122, 484}}};
  for (auto &c : cases) {
    // Drawn at one angle, erased at another: each from its own angle.
    auto calls =
        Dessin([&](HDC dc) { Mecanic_entraine(dc, c.teta, 0, false); });
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[4].points, Points({c.centre, c.centre}))
        << "teta " << c.teta;
    EXPECT_EQ(calls[3].points, Points({{181, 480}, {181, 480}}));
    calls = Dessin([&](HDC dc) { Mecanic_entraine(dc, 0, c.teta, false); });
    EXPECT_EQ(calls[3].points, Points({c.centre, c.centre}))
        << "old " << c.teta;
  }
}

// The outline runs along the inside of its box; which of the box's first
// two columns it takes is the rasteriser's.
TEST_F(Roue, PaintedWheelIsWhiteWithMarkAndHub) {
  Peindre();
  EXPECT_EQ(Pixel(100, 480), FOND);
  EXPECT_TRUE(Pixel(101, 480) == NOIR || Pixel(102, 480) == NOIR);
  EXPECT_EQ(Pixel(120, 480), BLANC);
  EXPECT_EQ(Pixel(181, 480), NOIR); // the mark
  EXPECT_EQ(Pixel(178, 480), NOIR);
  EXPECT_EQ(Pixel(173, 480), BLANC);
  EXPECT_EQ(Pixel(189, 480), BLANC);
  EXPECT_EQ(Pixel(151, 429), FOND);
  EXPECT_TRUE(Pixel(151, 430) == NOIR || Pixel(151, 431) == NOIR);
  EXPECT_EQ(Pixel(CENTRE_X, CENTRE_Y), BLANC); // the hub
  EXPECT_TRUE(Pixel(245, 290) == NOIR || Pixel(246, 290) == NOIR);
}

} // namespace
