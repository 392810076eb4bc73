// The instructions panel: every line's place, bytes and colours.
#include <string>

#include "credits.h"
#include "fenetre_test.h"
#include "mode_emploi.h"

namespace {

class ModeEmploiTest : public FenetreTest {};

struct Ligne {
  int x, y;
  std::string texte;
};

TEST_F(ModeEmploiTest, LinesWithTheirExactBytes) {
#ifdef PROGRAMME_MOTEUR
  const Ligne lignes[] = {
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
  };
  const size_t longueurs[] = {23, 48, 35, 53, 50, 34, 50, 12};
#else
  const Ligne lignes[] = {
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
  };
  const size_t longueurs[] = {49, 25, 41, 36, 35, 35};
#endif
  const size_t n = sizeof lignes / sizeof lignes[0];
  auto calls = Dessin(ModeEmploi);
  ASSERT_EQ(calls.size(), n);
  for (size_t i = 0; i < n; i++) {
    EXPECT_EQ(calls[i].kind, pf::Draw::Text);
    EXPECT_EQ(calls[i].points, (Points{{lignes[i].x, lignes[i].y}})) << i;
    EXPECT_EQ(calls[i].text, lignes[i].texte) << i;
    EXPECT_EQ(calls[i].text_colour, RGB(0, 0, 0)) << i;
    EXPECT_EQ(calls[i].bk_colour, RGB(0, 200, 200)) << i;
  }
  // The counts of the instruction lines, accents as single bytes.
  for (size_t i = 0; i < sizeof longueurs / sizeof longueurs[0]; i++)
    EXPECT_EQ(calls[i].text.size(), longueurs[i]) << i;
#ifdef PROGRAMME_MOTEUR
  EXPECT_EQ(calls[9].text.size(), 19u);
  EXPECT_EQ(calls[2].text[27], '\xe9');
#else
  EXPECT_EQ(calls[7].text.size(), 18u);
#endif
}

// The panel paints opaque cells in the window's colour: drawn again over
// itself it changes nothing.
TEST_F(ModeEmploiTest, RedrawingOverItselfChangesNothing) {
  Dessine(ModeEmploi);
  std::vector<uint32_t> avant = Image();
#ifdef PROGRAMME_MOTEUR
  EXPECT_GT(Compte(NOIR, 450, 370, 780, 557), 500); // the text is there
#else
  EXPECT_GT(Compte(NOIR, 0, 0, 400, 200), 500);
#endif
  Dessine(ModeEmploi);
  EXPECT_EQ(Image(), avant);
}

} // namespace
