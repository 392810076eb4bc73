// The motor's state in words: a table of states and the sentences they
// give, and the rotor's regime as the mechanics take it through starting,
// pulling into step, losing it and coasting to rest.
#include "regime.h"

#include <string>
#include <vector>

#include "moteur_test.h"

namespace {

class EtatEnMotsMoteur : public Moteur {
protected:
  // Ticks until the regime changes (at most `n`): the new regime and the
  // ticks it took.
  std::pair<Regime, int> Jusquau(int n) {
    Regime avant = regime_rotor;
    for (int i = 1; i <= n; i++) {
      Tick();
      if (regime_rotor != avant)
        return {regime_rotor, i};
    }
    return {regime_rotor, n};
  }
};

struct Cas {
  int crans_alim; // 0: off
  bool gauche, haut, bas, resultant;
  Regime regime;
  int crans_frein;
  bool trace;
  const char *texte;
};

const Cas CAS[] = {
    {0, false, false, false, false, ROTOR_ARRETE, 0, false,
     "Alimentation hors tension.\n"
     "Aucun champ de bobine affich\xe9.\n"
     "Champ tournant et couple masqu\xe9s.\n"
     "Le rotor est \xe0 l'arr\xeat.\n"
     "Frein desserr\xe9.\n"
     "Graphique effac\xe9.\n"},
    {3, true, false, false, false, ROTOR_DEMARRE, 0, false,
     "Alimentation sous tension, fr\xe9quence au cran 3 sur 10.\n"
     "Champ de la bobine de gauche affich\xe9.\n"
     "Champ tournant et couple masqu\xe9s.\n"
     "Le rotor acc\xe9l\xe8re vers la vitesse du champ tournant.\n"
     "Frein desserr\xe9.\n"
     "Graphique effac\xe9.\n"},
    {10, false, true, true, true, ROTOR_SYNCHRONE, 4, true,
     "Alimentation sous tension, fr\xe9quence au cran 10 sur 10.\n"
     "Champs des bobines du haut et du bas affich\xe9s.\n"
     "Champ tournant et couple affich\xe9s.\n"
     "Le rotor tourne avec le champ tournant, au synchronisme.\n"
     "Frein serr\xe9 au cran 4.\n"
     "Graphique : points de fonctionnement trac\xe9s.\n"},
    {10, true, true, true, false, ROTOR_DECROCHE, 54, true,
     "Alimentation sous tension, fr\xe9quence au cran 10 sur 10.\n"
     "Champs des trois bobines affich\xe9s.\n"
     "Champ tournant et couple masqu\xe9s.\n"
     "Le rotor a d\xe9"
     "croch\xe9 : il ne suit plus le champ tournant.\n"
     "Frein serr\xe9 au cran 54.\n"
     "Graphique : points de fonctionnement trac\xe9s.\n"},
    {8, true, false, true, false, ROTOR_NE_SUIT_PAS, 0, false,
     "Alimentation sous tension, fr\xe9quence au cran 8 sur 10.\n"
     "Champs des bobines de gauche et du bas affich\xe9s.\n"
     "Champ tournant et couple masqu\xe9s.\n"
     "Le rotor oscille sans parvenir \xe0 suivre le champ tournant.\n"
     "Frein desserr\xe9.\n"
     "Graphique effac\xe9.\n"},
    {0, false, false, false, false, ROTOR_LANCE, 1, true,
     "Alimentation hors tension.\n"
     "Aucun champ de bobine affich\xe9.\n"
     "Champ tournant et couple masqu\xe9s.\n"
     "Le rotor tourne sur sa lanc\xe9"
     "e et ralentit.\n"
     "Frein serr\xe9 au cran 1.\n"
     "Graphique : points de fonctionnement trac\xe9s.\n"},
};

// Each state set through the clicks a student makes (the regime, which the
// ticks follow, set directly), and the whole text compared.
TEST_F(EtatEnMotsMoteur, TableOfStatesAndTheirSentences) {
  for (const Cas &c : CAS) {
    EtatAuDepart();
    Gauche(ALIM_X, ALIM_Y, c.crans_alim);
    if (c.gauche)
      Gauche(GAUCHE_X, GAUCHE_Y);
    if (c.haut)
      Gauche(HAUT_X, HAUT_Y);
    if (c.bas)
      Gauche(BAS_X, BAS_Y);
    if (c.resultant)
      Gauche(ROTOR_X, ROTOR_Y);
    Gauche(FREIN_X, FREIN_Y, c.crans_frein);
    graphique_trace = c.trace;
    regime_rotor = c.regime;
    EXPECT_EQ(std::string(EtatEnMots()), c.texte);
  }
}

std::vector<std::string> Lignes() {
  std::vector<std::string> lignes;
  std::string t = EtatEnMots();
  for (size_t debut = 0, fin; (fin = t.find('\n', debut)) != std::string::npos;
       debut = fin + 1)
    lignes.push_back(t.substr(debut, fin - debut));
  return lignes;
}

// Each target's letter changes the line the target names as its own, and
// no other: the page shows that line as the target's state; Shift and the
// letter act where the target says a right click does.
TEST_F(EtatEnMotsMoteur, EachTargetsLetterChangesItsOwnLine) {
  for (int i = 0; i < CLAVIER.nombre; i++) {
    const ToucheCible &c = CLAVIER.cibles[i];
    EtatAuDepart();
    graphique_trace = true;
    std::vector<std::string> avant = Lignes();
    Appuie(c.lettre);
    std::vector<std::string> apres = Lignes();
    ASSERT_EQ(apres.size(), avant.size());
    for (int l = 0; l < (int)avant.size(); l++)
      EXPECT_EQ(avant[l] != apres[l], l == c.phrase) << c.lettre << " " << l;
    // With Shift, a right click: it undoes the left one where the target
    // takes right clicks, and leaves everything as it is elsewhere.
    Appuie(c.lettre, true);
    EXPECT_EQ(Lignes() != apres, c.droit) << c.lettre;
  }
}

// The supply's steps counted both ways, and the chart's reset.
TEST_F(EtatEnMotsMoteur, StepsAndChartFollowTheClicks) {
  auto ligne = [](int n) {
    std::string t = EtatEnMots();
    size_t debut = 0;
    for (int i = 0; i < n; i++)
      debut = t.find('\n', debut) + 1;
    return t.substr(debut, t.find('\n', debut) - debut);
  };
  Gauche(ALIM_X, ALIM_Y, 12);
  EXPECT_EQ(ligne(0),
            "Alimentation sous tension, fr\xe9quence au cran 10 sur 10.");
  Droit(ALIM_X, ALIM_Y, 9);
  EXPECT_EQ(ligne(0),
            "Alimentation sous tension, fr\xe9quence au cran 1 sur 10.");
  // Down from the clamped step, the tenth right click leaves a hair of a
  // step, which the eleventh takes off.
  Droit(ALIM_X, ALIM_Y);
  EXPECT_EQ(ligne(0), "Alimentation sous tension, fr\xe9quence nulle : le "
                      "champ ne tourne pas.");
  Droit(ALIM_X, ALIM_Y);
  EXPECT_EQ(ligne(0), "Alimentation hors tension.");
  Gauche(ALIM_X, ALIM_Y, 3);
  Tick(200);
  EXPECT_EQ(ligne(5), "Graphique : points de fonctionnement trac\xe9s.");
  Gauche(RAZ_X, RAZ_Y);
  EXPECT_EQ(ligne(5), "Graphique effac\xe9.");
  Gauche(FREIN_X, FREIN_Y, 3);
  Droit(FREIN_X, FREIN_Y, 5);
  EXPECT_EQ(ligne(4), "Frein desserr\xe9.");
}

// The session the page's announcements are checked on, as the mechanics
// play it: the supply on at step 3 pulls the rotor into step after its
// swings; raised to the fastest step it follows; the brake raised a step a
// second loses it past 26.5; the supply off, it coasts and stops.
TEST_F(EtatEnMotsMoteur, RegimeThroughASession) {
  Gauche(ALIM_X, ALIM_Y, 3);
  EXPECT_EQ(Jusquau(1), std::make_pair(ROTOR_DEMARRE, 1));
  EXPECT_EQ(Jusquau(5000), std::make_pair(ROTOR_SYNCHRONE, 511));
  for (int k = 4; k <= 10; k++) {
    Gauche(ALIM_X, ALIM_Y);
    EXPECT_EQ(Jusquau(3000).first, ROTOR_SYNCHRONE) << k;
  }
  while (frein < 26.5) {
    Gauche(FREIN_X, FREIN_Y);
    EXPECT_EQ(Jusquau(1000).first, ROTOR_SYNCHRONE) << frein;
  }
  Gauche(FREIN_X, FREIN_Y);
  auto perdu = Jusquau(3000);
  EXPECT_EQ(perdu.first, ROTOR_DECROCHE);
  EXPECT_LT(perdu.second, 1000);
  // Brake off, the stalled rotor cannot pull in at the fastest step...
  Droit(FREIN_X, FREIN_Y, 54);
  EXPECT_EQ(Jusquau(5000).first, ROTOR_DECROCHE);
  // ...but stepped down from the top, it does again, with no false loss.
  Droit(ALIM_X, ALIM_Y, 7);
  EXPECT_EQ(Jusquau(5000).first, ROTOR_SYNCHRONE);
  for (int k = 2; k >= 1; k--) {
    Droit(ALIM_X, ALIM_Y);
    EXPECT_EQ(Jusquau(3000).first, ROTOR_SYNCHRONE) << k;
  }
  Droit(ALIM_X, ALIM_Y);
  EXPECT_EQ(Jusquau(1), std::make_pair(ROTOR_LANCE, 1));
  auto arret = Jusquau(10000);
  EXPECT_EQ(arret.first, ROTOR_ARRETE);
  EXPECT_GT(arret.second, 500);
}

// From rest, up to seven steps the rotor pulls in; from eight on it swings
// and is said not to follow, before any pull-in could be announced.
TEST_F(EtatEnMotsMoteur, FromRestPullsInUpToSevenSteps) {
  for (int k = 1; k <= 10; k++) {
    EtatAuDepart();
    Gauche(ALIM_X, ALIM_Y, k);
    Regime fin = ROTOR_DEMARRE;
    for (int i = 0; i < 4; i++)
      fin = Jusquau(10000).first;
    EXPECT_EQ(fin, k <= 7 ? ROTOR_SYNCHRONE : ROTOR_NE_SUIT_PAS) << k;
  }
}

} // namespace
