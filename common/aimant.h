// The rotor drawn as a red (north) and blue (south) bar magnet.
#ifndef AIMANT_H
#define AIMANT_H

#include <windows.h>

// Moves the magnet from `old_angle` to `angle`: paints the strips that the
// poles' trailing sides uncover (chosen by the sign of `speed`) in the
// background colour, then fills both poles.
void AimantTourne(HDC dc, float angle, float old_angle, float speed);

#endif
