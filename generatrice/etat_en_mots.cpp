// The generator's state in words: the drive wheel's speed step, the
// voltmeters whose voltage is traced, and how the rotor is shown.
#include "etat_en_mots.h"

#include <math.h>
#include <stdlib.h>

#include "etat.h"
#include "roue.h"

namespace {

// The clicks from rest to the fastest step, counted the way a click steps:
// the float steps land a hair short of the limit after ten, so an eleventh
// is taken.
int CransRoue() {
  float v = 0;
  int n = 0;
  while (v > -LIMITE_ROUE) {
    v = (float)(v - PAS_ROUE);
    n++;
  }
  return n;
}

} // namespace

const char *EtatEnMots() {
  PhrasesVides();
  // Left clicks make the step negative: the way the wheel is driven first.
  int cran = (int)lround(-delta_teta / PAS_ROUE);
  if (cran == 0)
    Phrase("Roue d'entra\xeenement \xe0 l'arr\xeat.");
  else
    Phrase("Roue d'entra\xeenement au cran %d sur %d%s.", abs(cran),
           CransRoue(), cran < 0 ? ", en sens inverse" : "");

  const char *voltmetres[3];
  int n = 0;
  if (volt1_selected)
    voltmetres[n++] = "de gauche";
  if (volt2_selected)
    voltmetres[n++] = "du haut";
  if (volt3_selected)
    voltmetres[n++] = "de droite";
  if (n == 0)
    Phrase("Aucune tension trac\xe9"
           "e.");
  else if (n == 1)
    Phrase("Tension du voltm\xe8tre %s trac\xe9"
           "e.",
           voltmetres[0]);
  else if (n == 2)
    Phrase("Tensions des voltm\xe8tres %s et %s trac\xe9"
           "es.",
           voltmetres[0], voltmetres[1]);
  else
    Phrase("Tensions des trois voltm\xe8tres trac\xe9"
           "es.");

  Phrase(champs_selected ? "Rotor montr\xe9 par son champ radial."
                         : "Rotor montr\xe9 en aimant.");
  return Phrases();
}
