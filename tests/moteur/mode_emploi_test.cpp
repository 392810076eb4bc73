// The motor's instructions: every line's place and bytes, with the credits.
#include <string>

#include "commandes.h"
#include "credits.h"
#include "moteur_test.h"

namespace {

using ModeEmploiMoteur = Moteur;

// The expected bytes are Latin-1, one byte per accent, so a source saved as UTF-8 text instead of
// escapes would fail here. The tenth literal is split after \xe9 because a hex escape swallows
// every hex digit behind it, and the next letter, e, is one.
TEST_F(ModeEmploiMoteur, LinesWithTheirExactBytes) {
  auto calls = Dessin([](HDC dc) { ModeEmploi(dc, MODE_EMPLOI); });
  VerifieTextes(
      calls,
      {
          {450, 370, "Cliquer gauche (droit):"},
          {450, 386, "- sur ALIM pour mise sous (hors) tension et pour"},
          {450, 402, "  augmenter(diminuer) la fr\xe9quence."},
          {450, 418, "- sur les bobines pour visualiser (effacer)le champs."},
          {450, 434, "- sur le rotor pour visualiser (effacer) le champs"},
          {450, 450, "  tournant r\xe9sultant et le couple."},
          {450, 466, "- sur le frein pour augmenter (diminuer) le couple"},
          {450, 482, "  r\xe9sistant."},
          {450, 506, std::string(" ") + AUTHOR_CREDIT},
          {450, 522,
           " Physique appliqu\xe9"
           "e"},
          {450, 538, std::string(" ") + SCHOOL_CREDIT},
      });
  // The counts of the instruction lines, accents as single bytes.
  const size_t longueurs[] = {23, 48, 35, 53, 50, 34, 50, 12};
  // Stops the test on a wrong count, since the checks below index up to calls[9].
  ASSERT_EQ(calls.size(), 11u);
  for (size_t i = 0; i < sizeof longueurs / sizeof longueurs[0]; i++)
    EXPECT_EQ(calls[i].text.size(), longueurs[i]) << i;
  EXPECT_EQ(calls[9].text.size(), 19u);
  // Two spaces, "augmenter(diminuer)", " la " and "fr" fill indices 0 to 26.
  EXPECT_EQ(calls[2].text[27], '\xe9');
}

} // namespace
