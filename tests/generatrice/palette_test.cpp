// The generator's palette as the moving figures show it: erased with pens at
// least as wide as they are drawn with, on the window's colour or the
// wheel's white. (Each entry's colour and width are in every golden picture.)
#include "fixture.h"
#include "palette_generatrice.h"

namespace {

using Palette = Generatrice;

// The wheel turning, every voltage traced and the rotor's field shown.
TEST_F(Palette, ErasesAreAsWideAsWhatTheyErase) {
  Gauche(120, 450, 3);
  Gauche(60, 360);
  Gauche(260, 70);
  Gauche(440, 420);
  Gauche(300, 300);
  auto calls = Journal([&] { Tick(400); });
  EXPECT_GT(VerifieEffacements(calls), 1000);
}

// The first paint shows the background colour where nothing is drawn, and a
// figure redrawn with the background pen leaves no trace on it.
TEST_F(Palette, BackgroundFromTheFirstPaintAndErasingLeavesNoTrace) {
  FondEtEffacement(600, 500, 700, 550,
                   background_pen); // empty in the generator
}

} // namespace
