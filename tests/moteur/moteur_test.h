// The motor's window on the headless backend, with the program's state back
// at its start values, and the places the tests click on.
#ifndef MOTEUR_TEST_H
#define MOTEUR_TEST_H

#include "commandes.h"
#include "common/fenetre_test.h"
#include "etat_test.h"
#include "graphique.h"
#include "palette_moteur.h"

// Points inside each click region.
const int ALIM_X = 20, ALIM_Y = 20;
const int ROTOR_X = 200, ROTOR_Y = 250;
const int GAUCHE_X = 100, GAUCHE_Y = 300; // left coil
const int HAUT_X = 350, HAUT_Y = 120;     // upper-right coil
const int BAS_X = 350, BAS_Y = 460;       // lower-right coil
const int FREIN_X = 250, FREIN_Y = 470;
// Lies inside the chart area the tests compare, x 455..779 and y 0..359.
const int RAZ_X = 760, RAZ_Y = 350;

// Kept positive, while each left click on ALIM lowers delta_teta by it: ten clicks from rest give
// about -0.0628.
const double PAS = 0.006283185307179587; // supply step, 2pi/1000

class Moteur : public FenetreTest {
protected:
  void SetUp() override {
    EtatAuDepart();
    FenetreTest::SetUp();
  }
  // No test leaves the state outside the bounds that the program keeps.
  void TearDown() override {
    char pourquoi[128];
    EXPECT_TRUE(EtatDansSesBornes(pourquoi, sizeof pourquoi)) << pourquoi;
    FenetreTest::TearDown();
  }

  // Everything switched on: the supply at `pas` steps, the three coils'
  // fields, the resultant field with the forces, the brake raised `freins`
  // times.
  void ToutAllume(int pas, int freins) {
    Gauche(ALIM_X, ALIM_Y, pas);
    Gauche(GAUCHE_X, GAUCHE_Y);
    Gauche(HAUT_X, HAUT_Y);
    Gauche(BAS_X, BAS_Y);
    Gauche(ROTOR_X, ROTOR_Y);
    Gauche(FREIN_X, FREIN_Y, freins);
  }

  // Ticks until the rotor has settled, then the mean speed over `mesure`
  // more ticks.
  double VitesseMoyenne(int attente, int mesure) {
    // The result is signed, in radians per tick, and mesure must not be 0. It needs alpha to run
    // on past a full turn: at ten supply steps, 1000 ticks move it by about -62.8, ten turns.
    Tick(attente);
    double a0 = alpha;
    Tick(mesure);
    return (alpha - a0) / mesure;
  }
};

#endif
