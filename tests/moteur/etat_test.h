// The motor's whole state as the tests see it, shared by the fixtures, the
// soak and the fuzz target: saved, compared and put back, its start values,
// and the bounds that no run of the program may break.
#ifndef MOTEUR_ETAT_TEST_H
#define MOTEUR_ETAT_TEST_H

#include <math.h>
#include <stddef.h>
#include <stdio.h>

#include "etat.h"

// Every state global of the motor.
struct Etat {
  double flux_max, delta_teta, teta, old_teta, alpha, old_alpha, delta_alpha,
      old_delta_alpha, i_rotor_nord, i_rotor_sud, couple_nord_0,
      couple_nord_M_PI3, couple_nord, couple_sud_0, couple_sud_M_PI3,
      couple_sud, couple, couple_utile, old_couple_utile, frein, delta_frein,
      frein_ordonnee;
  bool b1, b2, b3, resultant;
  // What the words follow of the rotor and the chart.
  Regime regime;
  double repere_charge, vitesse_moyenne;
  int ticks_sans_glisser, glissements;
  bool graphique_trace;
};

inline Etat EtatActuel() {
  return Etat{flux_max,
              delta_teta,
              teta,
              old_teta,
              alpha,
              old_alpha,
              delta_alpha,
              old_delta_alpha,
              i_rotor_nord,
              i_rotor_sud,
              couple_nord_0,
              couple_nord_M_PI3,
              couple_nord,
              couple_sud_0,
              couple_sud_M_PI3,
              couple_sud,
              couple,
              couple_utile,
              old_couple_utile,
              frein,
              delta_frein,
              frein_ordonnee,
              bobine1_selected,
              bobine2_selected,
              bobine3_selected,
              champs_resultant_selected,
              regime_rotor,
              repere_charge,
              vitesse_moyenne,
              ticks_sans_glisser,
              glissements,
              graphique_trace};
}

inline void Restaure(const Etat &e) {
  flux_max = e.flux_max;
  delta_teta = e.delta_teta;
  teta = e.teta;
  old_teta = e.old_teta;
  alpha = e.alpha;
  old_alpha = e.old_alpha;
  delta_alpha = e.delta_alpha;
  old_delta_alpha = e.old_delta_alpha;
  i_rotor_nord = e.i_rotor_nord;
  i_rotor_sud = e.i_rotor_sud;
  couple_nord_0 = e.couple_nord_0;
  couple_nord_M_PI3 = e.couple_nord_M_PI3;
  couple_nord = e.couple_nord;
  couple_sud_0 = e.couple_sud_0;
  couple_sud_M_PI3 = e.couple_sud_M_PI3;
  couple_sud = e.couple_sud;
  couple = e.couple;
  couple_utile = e.couple_utile;
  old_couple_utile = e.old_couple_utile;
  frein = e.frein;
  delta_frein = e.delta_frein;
  frein_ordonnee = e.frein_ordonnee;
  bobine1_selected = e.b1;
  bobine2_selected = e.b2;
  bobine3_selected = e.b3;
  champs_resultant_selected = e.resultant;
  regime_rotor = e.regime;
  repere_charge = e.repere_charge;
  vitesse_moyenne = e.vitesse_moyenne;
  ticks_sans_glisser = e.ticks_sans_glisser;
  glissements = e.glissements;
  graphique_trace = e.graphique_trace;
}

inline bool operator==(const Etat &a, const Etat &b) {
  return a.flux_max == b.flux_max && a.delta_teta == b.delta_teta &&
         a.teta == b.teta && a.old_teta == b.old_teta && a.alpha == b.alpha &&
         a.old_alpha == b.old_alpha && a.delta_alpha == b.delta_alpha &&
         a.old_delta_alpha == b.old_delta_alpha &&
         a.i_rotor_nord == b.i_rotor_nord && a.i_rotor_sud == b.i_rotor_sud &&
         a.couple_nord_0 == b.couple_nord_0 &&
         a.couple_nord_M_PI3 == b.couple_nord_M_PI3 &&
         a.couple_nord == b.couple_nord && a.couple_sud_0 == b.couple_sud_0 &&
         a.couple_sud_M_PI3 == b.couple_sud_M_PI3 &&
         a.couple_sud == b.couple_sud && a.couple == b.couple &&
         a.couple_utile == b.couple_utile &&
         a.old_couple_utile == b.old_couple_utile && a.frein == b.frein &&
         a.delta_frein == b.delta_frein &&
         a.frein_ordonnee == b.frein_ordonnee && a.b1 == b.b1 && a.b2 == b.b2 &&
         a.b3 == b.b3 && a.resultant == b.resultant && a.regime == b.regime &&
         a.repere_charge == b.repere_charge &&
         a.vitesse_moyenne == b.vitesse_moyenne &&
         a.ticks_sans_glisser == b.ticks_sans_glisser &&
         a.glissements == b.glissements &&
         a.graphique_trace == b.graphique_trace;
}

// The start values, as the program's own initialisers give them: taken when
// the test program starts, before anything has run.
inline const Etat ETAT_INITIAL = EtatActuel();

// The program back at its start values.
inline void EtatAuDepart() { Restaure(ETAT_INITIAL); }

// Whether the state lies within the bounds that the clicks keep it in: the
// supply step between -2pi/100 (ten steps) and 0, the brake never negative.
// When it does not, `pourquoi` says which value broke which bound.
inline bool EtatDansSesBornes(char *pourquoi, size_t n) {
  const double limite = -2 * M_PI / 100;
  if (!(delta_teta >= limite - 1e-12 && delta_teta <= 0)) {
    snprintf(pourquoi, n, "delta_teta = %.17g outside [-2pi/100, 0]",
             delta_teta);
    return false;
  }
  if (!(frein >= 0)) {
    snprintf(pourquoi, n, "frein = %.17g is negative", frein);
    return false;
  }
  return true;
}

#endif
