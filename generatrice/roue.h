// The drive wheel, its belt and the hub at the machine centre.
#ifndef ROUE_H
#define ROUE_H

#include <windows.h>

#include "geometrie.h"

// The wheel: its centre DISTANCE_ROUE from the machine centre on the angle
// A_ROUE, and its radius.
const double DISTANCE_ROUE = 220;
const double A_ROUE = DEUX_PI_3;
const double RAYON_ROUE = 50;

// The speed a click on the wheel adds or takes (radians per tick), and the
// fastest either way: each click's step taken in double and rounded to float.
const double PAS_ROUE = 0.01;
const double LIMITE_ROUE = 0.1;

// Draws the belt, the hub and the wheel's mark (erased at `old_teta`, drawn
// at `teta`, turned through 15/50 of the rotor angle); with `full` the
// wheel's outline too. Leaves black_pen_10 selected.
void Mecanic_entraine(HDC dc, float teta, float old_teta, bool full);

#endif
