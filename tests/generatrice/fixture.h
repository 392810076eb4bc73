// The generator's window on the headless backend (the shared fixture), with
// the program's state back at its start values before the window opens.
#ifndef GENERATRICE_FIXTURE_H
#define GENERATRICE_FIXTURE_H

#include "commandes.h"
#include "common/fenetre_test.h"
#include "etat.h"
#include "palette_generatrice.h"

class Generatrice : public FenetreTest {
protected:
  void SetUp() override {
    teta = delta_teta = old_teta = 0;
    t = 0;
    volt1_selected = volt2_selected = volt3_selected = false;
    champs_selected = false;
    FenetreTest::SetUp();
  }
  void Peindre() { Repeindre(); }
};

#endif
