// One step of the motor, run at every timer message, and the magnet that it
// turns.
#ifndef TICK_H
#define TICK_H

#include <windows.h>

#include "aimant.h"

void Tick(HWND hwnd);

// A shorter magnet than the generator's: tips 89 pixels out, each pi/19
// either side of its axis.
const DimensionsAimant AIMANT = {89, 0.16534698176788384};

#endif
