// The generator's own palette entries, and the background pen on its
// window.
#include "fixture.h"
#include "palette_generatrice.h"

namespace {

using Palette = Generatrice;

TEST_F(Palette, PensHaveTheirColourAndWidth) {
  VerifieStylos({
      {"green_pen_3", green_pen_3, RGB(0, 200, 0), 3},
      {"background_pen", background_pen, RGB(0, 200, 200), 3},
  });
}

// The first paint shows the background colour where nothing is drawn, and a
// figure redrawn with the background pen leaves no trace on it.
TEST_F(Palette, BackgroundFromTheFirstPaintAndErasingLeavesNoTrace) {
  FondEtEffacement(600, 500, 700, 550,
                   background_pen); // empty in the generator
}

} // namespace
