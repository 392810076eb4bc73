// The motor's state in words, and the rotor's regime.
//
// The torque follows -30 sin(load angle): the rotor holds its place in the
// rotating field while the load angle swings about a multiple of 2pi, and has
// slipped a pole pair when it gets more than pi away from it. The rotor is in
// step once it has not slipped for two of its swings (about 256 ticks each)
// and turns, on average, at the field's speed.
#include "regime.h"

#include <math.h>

#include "alim_frein.h"
#include "etat.h"
#include "geometrie.h"

namespace {

const double DEUX_PI = 2 * PI;
// Below this speed (radians per tick, a thousandth of a turn a second) the
// rotor is at rest.
const double VITESSE_ARRET = 1e-4;
const int TICKS_POUR_ACCROCHER = 512;
const double LISSAGE = 128;
// Turns slipped without ever pulling in after which the rotor is said not to
// follow the field.
const int GLISSEMENTS_SANS_SUIVRE = 3;

void Repos() {
  regime_rotor = fabs(delta_alpha) < VITESSE_ARRET ? ROTOR_ARRETE : ROTOR_LANCE;
  repere_charge = DEUX_PI * floor((teta - alpha + PI_6) / DEUX_PI + 0.5);
  ticks_sans_glisser = 0;
  glissements = 0;
}

const char *PhraseRotor() {
  switch (regime_rotor) {
  case ROTOR_ARRETE:
    return "Le rotor est \xe0 l'arr\xeat.";
  case ROTOR_LANCE:
    return "Le rotor tourne sur sa lanc\xe9"
           "e et ralentit.";
  case ROTOR_DEMARRE:
    return "Le rotor acc\xe9l\xe8re vers la vitesse du champ tournant.";
  case ROTOR_SYNCHRONE:
    return "Le rotor tourne avec le champ tournant, au synchronisme.";
  case ROTOR_DECROCHE:
    return "Le rotor a d\xe9"
           "croch\xe9 : il ne suit plus le champ tournant.";
  case ROTOR_NE_SUIT_PAS:
    return "Le rotor oscille sans parvenir \xe0 suivre le champ tournant.";
  }
  return "";
}

} // namespace

void SuitRegime() {
  vitesse_moyenne += (delta_alpha - vitesse_moyenne) / LISSAGE;
  if (flux_max == 0) {
    Repos();
    return;
  }
  if (regime_rotor == ROTOR_ARRETE || regime_rotor == ROTOR_LANCE)
    regime_rotor = ROTOR_DEMARRE;
  double ecart = teta - alpha + PI_6 - repere_charge;
  if (fabs(ecart) > PI) {
    repere_charge += ecart > 0 ? DEUX_PI : -DEUX_PI;
    ticks_sans_glisser = 0;
    glissements++;
    if (regime_rotor == ROTOR_SYNCHRONE)
      regime_rotor = ROTOR_DECROCHE;
    else if (regime_rotor == ROTOR_DEMARRE &&
             glissements >= GLISSEMENTS_SANS_SUIVRE)
      regime_rotor = ROTOR_NE_SUIT_PAS;
    return;
  }
  ticks_sans_glisser++;
  if (regime_rotor != ROTOR_SYNCHRONE &&
      ticks_sans_glisser >= TICKS_POUR_ACCROCHER &&
      fabs(vitesse_moyenne - delta_teta) < fabs(delta_teta) / 2) {
    regime_rotor = ROTOR_SYNCHRONE;
    glissements = 0;
  }
}

const char *EtatEnMots() {
  PhrasesVides();
  // Stepped down from the clamped fastest step, the phase step rounds to a
  // hair below zero: the supply stays on with a field that hardly turns.
  int cran = (int)lround(delta_teta / -PAS_ALIM);
  if (flux_max == 0)
    Phrase("Alimentation hors tension.");
  else if (cran == 0)
    Phrase("Alimentation sous tension, fr\xe9quence nulle : le champ ne tourne "
           "pas.");
  else
    Phrase("Alimentation sous tension, fr\xe9quence au cran %d sur %d.", cran,
           (int)lround(LIMITE_ALIM / -PAS_ALIM));

  const char *bobines[3];
  int n = 0;
  if (bobine1_selected)
    bobines[n++] = "de gauche";
  if (bobine2_selected)
    bobines[n++] = "du haut";
  if (bobine3_selected)
    bobines[n++] = "du bas";
  if (n == 0)
    Phrase("Aucun champ de bobine affich\xe9.");
  else if (n == 1)
    Phrase("Champ de la bobine %s affich\xe9.", bobines[0]);
  else if (n == 2)
    Phrase("Champs des bobines %s et %s affich\xe9s.", bobines[0], bobines[1]);
  else
    Phrase("Champs des trois bobines affich\xe9s.");

  Phrase(champs_resultant_selected ? "Champ tournant et couple affich\xe9s."
                                   : "Champ tournant et couple masqu\xe9s.");
  Phrase("%s", PhraseRotor());
  if (frein == 0)
    Phrase("Frein desserr\xe9.");
  else
    Phrase("Frein serr\xe9 au cran %d.", (int)lround(frein / delta_frein));
  Phrase(graphique_trace ? "Graphique : points de fonctionnement trac\xe9s."
                         : "Graphique effac\xe9.");
  return Phrases();
}
