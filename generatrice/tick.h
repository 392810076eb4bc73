// One step of the generator, run at every timer message, and the magnet
// that it turns.
#ifndef TICK_H
#define TICK_H

#include <windows.h>

#include "aimant.h"

void Tick(HWND hwnd);

// A longer magnet than the motor's: tips 100 pixels out, each pi/20 either
// side of its axis.
const DimensionsAimant AIMANT = {100, 0.15707963267948966};

#endif
