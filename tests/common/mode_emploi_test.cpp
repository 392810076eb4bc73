// The instructions panel: every line at its place, with exactly its bytes,
// in the panel's colours, and opaque.
#include "fenetre_test.h"
#include "mode_emploi.h"

namespace {

class ModeEmploiTest : public FenetreTest {};

// A panel with a final full stop, an accent as one byte and leading spaces,
// which all have to come out.
const LignePanneau LIGNES[] = {
    LIGNE_PANNEAU(100, "pour acc\xe9l\xe9rer(ralentir)."),
    LIGNE_PANNEAU(116, "  r\xe9sistant."),
    LIGNE_PANNEAU(140, " Physique appliqu\xe9"
                       "e"),
};
const Panneau PANNEAU = {300, LIGNES, 3};

TEST_F(ModeEmploiTest, LinesWithTheirExactBytes) {
  auto calls = Dessin([](HDC dc) { ModeEmploi(dc, PANNEAU); });
  VerifieTextes(calls, {{300, 100, "pour acc\xe9l\xe9rer(ralentir)."},
                        {300, 116, "  r\xe9sistant."},
                        {300, 140,
                         " Physique appliqu\xe9"
                         "e"}});
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].text.size(), 25u);
  EXPECT_EQ(calls[1].text.size(), 12u);
  EXPECT_EQ(calls[2].text.size(), 19u);
  EXPECT_EQ(calls[0].text[8], '\xe9');
}

// The panel paints opaque cells in the window's colour: drawn again over
// itself it changes nothing.
TEST_F(ModeEmploiTest, RedrawingOverItselfChangesNothing) {
  Dessine([](HDC dc) { ModeEmploi(dc, PANNEAU); });
  std::vector<uint32_t> avant = Image();
  EXPECT_GT(Compte(NOIR, 300, 100, 600, 160), 200); // the text is there
  Dessine([](HDC dc) { ModeEmploi(dc, PANNEAU); });
  EXPECT_EQ(Image(), avant);
}

} // namespace
