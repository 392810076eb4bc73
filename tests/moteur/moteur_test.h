// The motor's window on the headless backend, with the program's state back
// at its start values, and the places the tests click on.
#ifndef MOTEUR_TEST_H
#define MOTEUR_TEST_H

#include "commandes.h"
#include "common/fenetre_test.h"
#include "etat.h"
#include "graphique.h"
#include "palette_moteur.h"

// Points inside each click region.
const int ALIM_X = 20, ALIM_Y = 20;
const int ROTOR_X = 200, ROTOR_Y = 250;
const int GAUCHE_X = 100, GAUCHE_Y = 300; // left coil
const int HAUT_X = 350, HAUT_Y = 120;     // upper-right coil
const int BAS_X = 350, BAS_Y = 460;       // lower-right coil
const int FREIN_X = 250, FREIN_Y = 470;
const int RAZ_X = 760, RAZ_Y = 350;

const double PAS = 0.006283185307179587; // supply step, 2pi/1000

// Every state global of the motor, to save and put back.
struct Etat {
  double flux_max, delta_teta, teta, old_teta, alpha, old_alpha, delta_alpha,
      old_delta_alpha, couple_nord_0, couple_nord_M_PI3, couple_nord,
      couple_sud_0, couple_sud_M_PI3, couple_sud, couple, couple_utile,
      old_couple_utile, frein, frein_ordonnee;
  bool b1, b2, b3, resultant;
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
              frein_ordonnee,
              bobine1_selected,
              bobine2_selected,
              bobine3_selected,
              champs_resultant_selected};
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
  frein_ordonnee = e.frein_ordonnee;
  bobine1_selected = e.b1;
  bobine2_selected = e.b2;
  bobine3_selected = e.b3;
  champs_resultant_selected = e.resultant;
}

inline Etat EtatInitial() {
  Etat e = {};
  return e;
}

inline bool operator==(const Etat &a, const Etat &b) {
  return a.flux_max == b.flux_max && a.delta_teta == b.delta_teta &&
         a.teta == b.teta && a.old_teta == b.old_teta && a.alpha == b.alpha &&
         a.old_alpha == b.old_alpha && a.delta_alpha == b.delta_alpha &&
         a.old_delta_alpha == b.old_delta_alpha &&
         a.couple_nord_0 == b.couple_nord_0 &&
         a.couple_nord_M_PI3 == b.couple_nord_M_PI3 &&
         a.couple_nord == b.couple_nord && a.couple_sud_0 == b.couple_sud_0 &&
         a.couple_sud_M_PI3 == b.couple_sud_M_PI3 &&
         a.couple_sud == b.couple_sud && a.couple == b.couple &&
         a.couple_utile == b.couple_utile &&
         a.old_couple_utile == b.old_couple_utile && a.frein == b.frein &&
         a.frein_ordonnee == b.frein_ordonnee && a.b1 == b.b1 && a.b2 == b.b2 &&
         a.b3 == b.b3 && a.resultant == b.resultant;
}

class Moteur : public FenetreTest {
protected:
  void SetUp() override {
    Restaure(EtatInitial());
    i_rotor_nord = i_rotor_sud = 3.0;
    delta_frein = 0.5;
    regime_rotor = ROTOR_ARRETE;
    repere_charge = vitesse_moyenne = 0;
    ticks_sans_glisser = glissements = 0;
    graphique_trace = false;
    FenetreTest::SetUp();
  }

  // Ticks until the rotor has settled, then the mean speed over `mesure`
  // more ticks.
  double VitesseMoyenne(int attente, int mesure) {
    Tick(attente);
    double a0 = alpha;
    Tick(mesure);
    return (alpha - a0) / mesure;
  }
};

#endif
