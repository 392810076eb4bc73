// The motor's state in words (EtatEnMots, common/etat_en_mots.h) and the
// rotor's regime those words name.
#ifndef REGIME_H
#define REGIME_H

#include "etat_en_mots.h"

// After each tick's mechanics: the regime from the supply, the load angle
// and the speed.
void SuitRegime();

#endif
