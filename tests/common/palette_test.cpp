// The shared palette as the window shows it. (Each entry's colour and width
// are in every golden picture; the programs' tests check that erases cover
// what they erase.)
#include "fenetre_test.h"

namespace {

class Palette : public FenetreTest {};

// The class brush exists before the window: the first paint shows the
// background colour all over the bare window.
TEST_F(Palette, BackgroundFromTheFirstPaint) {
  int w = 0, h = 0;
  Image(&w, &h);
  ASSERT_GT(w * h, 0);
  EXPECT_EQ(Compte(FOND, 0, 0, w, h), w * h);
}

} // namespace
