// The generator's instructions: every line's place and bytes, with the
// credits.
#include <string>

#include "commandes.h"
#include "credits.h"
#include "fixture.h"

namespace {

using ModeEmploiGeneratrice = Generatrice;

TEST_F(ModeEmploiGeneratrice, LinesWithTheirExactBytes) {
  auto calls = Dessin([](HDC dc) { ModeEmploi(dc, MODE_EMPLOI); });
  // The literal at y = 164 is split after its accent because a hex escape takes in every hex digit
  // that follows, and the next letter, e, is one.
  VerifieTextes(calls,
                {
                    {0, 0, "Cliquer gauche (droit) sur la roue d'entrainement"},
                    {0, 16, "pour acc\xe9l\xe9rer(ralentir)."},
                    {0, 48, "Cliquer gauche (droit) sur les voltm\xe8tres"},
                    {0, 64, "pour visualiser(effacer) la tension."},
                    {0, 96, "Cliquer gauche (droit) sur l'aimant"},
                    {0, 112, "pour visualiser(effacer) le champs."},
                    {0, 148, AUTHOR_CREDIT},
                    {0, 164,
                     "Physique appliqu\xe9"
                     "e"},
                    {0, 180, SCHOOL_CREDIT},
                });
  // The counts of the instruction lines, accents as single bytes.
  const size_t longueurs[] = {49, 25, 41, 36, 35, 35};
  // Stops the test before a shorter list is indexed below.
  ASSERT_EQ(calls.size(), 9u);
  // The loop covers the six instruction lines, leaving out the credits that come from macros. The
  // second line has 25 bytes; in UTF-8 its two accents would make it 27.
  for (size_t i = 0; i < sizeof longueurs / sizeof longueurs[0]; i++)
    EXPECT_EQ(calls[i].text.size(), longueurs[i]) << i;
  EXPECT_EQ(calls[7].text.size(), 18u);
}

} // namespace
