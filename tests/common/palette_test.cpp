// The shared palette's colours and widths, as the drawing calls see them.
#include "fenetre_test.h"

namespace {

class Palette : public FenetreTest {};

TEST_F(Palette, PensHaveTheirColourAndWidth) {
  VerifieStylos({
      {"red_pen_3", red_pen_3, RGB(255, 0, 0), 3},
      {"blue_pen_3", blue_pen_3, RGB(0, 0, 255), 3},
      {"black_pen_10", black_pen_10, RGB(0, 0, 0), 10},
      {"black_pen_1", black_pen_1, RGB(0, 0, 0), 1},
      {"white_pen_10", white_pen_10, RGB(255, 255, 255), 10},
      {"cuivre_pen_4", cuivre_pen_4, RGB(255, 110, 0), 4},
  });
}

TEST_F(Palette, BrushesHaveTheirColour) {
  VerifieBrosse("red_brush", red_brush, RGB(255, 0, 0));
  VerifieBrosse("blue_brush", blue_brush, RGB(0, 0, 255));
  VerifieBrosse("background_brush", background_brush, RGB(0, 200, 200));
}

// The class brush exists before the window: the first paint shows the
// background colour all over the bare window.
TEST_F(Palette, BackgroundFromTheFirstPaint) {
  int w = 0, h = 0;
  Image(&w, &h);
  ASSERT_GT(w * h, 0);
  EXPECT_EQ(Compte(FOND, 0, 0, w, h), w * h);
}

} // namespace
