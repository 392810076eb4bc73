// The generator's window on the headless backend (the shared fixture), with
// the program's state back at its start values before the window opens.
#ifndef GENERATRICE_FIXTURE_H
#define GENERATRICE_FIXTURE_H

#include "commandes.h"
#include "common/fenetre_test.h"
#include "etat_test.h"
#include "palette_generatrice.h"

class Generatrice : public FenetreTest {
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
  void Peindre() { Repeindre(); }
};

#endif
