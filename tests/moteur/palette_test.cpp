// The motor's own palette entries, and the background pen on its window.
#include "moteur_test.h"
#include "palette_moteur.h"

namespace {

using Palette = Moteur;

TEST_F(Palette, PensHaveTheirColourAndWidth) {
  VerifieStylos({
      {"green_pen_3", green_pen_3, RGB(0, 100, 0), 3},
      {"yellow_pen_3", yellow_pen_3, RGB(255, 255, 0), 3},
      {"yellow_pen_fonce_3", yellow_pen_fonce_3, RGB(155, 155, 0), 3},
      {"black_pen_3", black_pen_3, RGB(0, 0, 0), 3},
      {"background_pen", background_pen, RGB(0, 200, 200), 4},
      {"background_pen_10", background_pen_10, RGB(0, 200, 200), 10},
      {"gray_pen_1", gray_pen_1, RGB(170, 170, 170), 10},
      {"marron_pen_2", marron_pen_2, RGB(100, 0, 100), 2},
  });
  VerifieBrosse("gray_brush", gray_brush, RGB(170, 170, 170));
}

// The first paint shows the background colour where nothing is drawn, and a
// figure redrawn with the background pen leaves no trace on it.
TEST_F(Palette, BackgroundFromTheFirstPaintAndErasingLeavesNoTrace) {
  FondEtEffacement(80, 60, 140, 120, background_pen); // empty in the motor
}

} // namespace
