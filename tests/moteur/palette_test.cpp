// The motor's palette as the moving figures show it: erased with pens at
// least as wide as they are drawn with, on the window's colour. (Each
// entry's colour and width are in every golden picture.)
#include "moteur_test.h"
#include "palette_moteur.h"

namespace {

using Palette = Moteur;

// Every figure moving for a few hundred ticks, the brake line moved too.
TEST_F(Palette, ErasesAreAsWideAsWhatTheyErase) {
  ToutAllume(3, 2);
  auto calls = Journal([&] {
    Tick(300);
    Droit(FREIN_X, FREIN_Y);
    Tick(50);
  });
  EXPECT_GT(VerifieEffacements(calls), 1000);
}

// The first paint shows the background colour where nothing is drawn, and a
// figure redrawn with the background pen leaves no trace on it.
TEST_F(Palette, BackgroundFromTheFirstPaintAndErasingLeavesNoTrace) {
  FondEtEffacement(80, 60, 140, 120, background_pen); // empty in the motor
}

} // namespace
