// The rotor shown as its field: twelve radial arrows around the centre.
#ifndef CHAMP_RADIAL_H
#define CHAMP_RADIAL_H

#include <windows.h>

// Erases the arrow on the ray `direction` for the rotor angle `old_teta`
// and draws it for `teta`, based at `radius`. Leaves red_pen_3 selected.
void VecteurChamps(HDC dc, float teta, float old_teta, float direction,
                   int radius);

// The twelve arrows, one every pi/6 on the circle of radius 85.
void RadialChamp(HDC dc, float teta, float old_teta);

#endif
