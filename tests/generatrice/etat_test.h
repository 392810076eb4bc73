// The generator's whole state as the tests see it, shared by the fixtures,
// the soak and the fuzz target: saved, compared and put back, its start
// values, and the bounds that no run of the program may break.
#ifndef GENERATRICE_ETAT_TEST_H
#define GENERATRICE_ETAT_TEST_H

#include <math.h>
#include <stddef.h>
#include <stdio.h>

#include "etat.h"

// Every state global of the generator.
struct Etat {
  float teta, delta_teta, old_teta;
  int t;
  bool v1, v2, v3, champs;
};

inline Etat EtatActuel() {
  return Etat{teta,           delta_teta,     old_teta,       t,
              volt1_selected, volt2_selected, volt3_selected, champs_selected};
}

inline void Restaure(const Etat &e) {
  teta = e.teta;
  delta_teta = e.delta_teta;
  old_teta = e.old_teta;
  t = e.t;
  volt1_selected = e.v1;
  volt2_selected = e.v2;
  volt3_selected = e.v3;
  champs_selected = e.champs;
}

inline bool operator==(const Etat &a, const Etat &b) {
  return a.teta == b.teta && a.delta_teta == b.delta_teta &&
         a.old_teta == b.old_teta && a.t == b.t && a.v1 == b.v1 &&
         a.v2 == b.v2 && a.v3 == b.v3 && a.champs == b.champs;
}

// The start values, as the program's own initialisers give them: taken when
// the test program starts, before anything has run.
inline const Etat ETAT_INITIAL = EtatActuel();

// The program back at its start values.
inline void EtatAuDepart() { Restaure(ETAT_INITIAL); }

// Whether the state lies within the bounds that the clicks and the tick keep
// it in: the wheel's step within +-0.11 (a step of 0.01 is taken only inside
// +-0.1), the chart's column within 0..350. When it does not, `pourquoi` says
// which value broke which bound.
inline bool EtatDansSesBornes(char *pourquoi, size_t n) {
  if (!(fabsf(delta_teta) <= 0.1101f)) {
    snprintf(pourquoi, n, "delta_teta = %.9g outside +-0.11",
             (double)delta_teta);
    return false;
  }
  if (t < 0 || t > 350) {
    snprintf(pourquoi, n, "t = %d outside 0..350", t);
    return false;
  }
  return true;
}

#endif
