// The three-phase supply with its feed lines, and the brake.
#ifndef ALIM_FREIN_H
#define ALIM_FREIN_H

#include <windows.h>

// The supply's phase step per click, and the fastest (most negative) step.
const double PAS_ALIM = 0.006283185307179587;    // 2pi/1000
const double LIMITE_ALIM = -0.06283185307179587; // -2pi/100

// The "ALIM" box in the top-left corner, its label green when `powered`,
// red otherwise, and the feed lines to the outer ends of the three coils.
void CreateAlim(HDC dc, bool powered);
// The brake's rod and lever, and with `with_box` its grey "Frein" box.
// With `rotor_seul` the rod and the lever are drawn inside the rotor disc
// alone.
void Frein(HDC dc, bool with_box, bool rotor_seul);

#endif
