// The rotor drawn as a red (north) and blue (south) bar magnet.
#ifndef AIMANT_H
#define AIMANT_H

#include <windows.h>

// The magnet's size, which differs between the machines: how far its tips
// reach from the centre, and the half-angle that each tip spans seen from
// the centre. The bar is 30 pixels wide at the centre in both.
struct DimensionsAimant {
  double rayon;
  double demi_angle;
};

// Moves the magnet from `old_angle` to `angle`: paints the strips that the
// poles' trailing sides uncover (chosen by the sign of `speed`) in the
// background colour, then fills both poles.
void AimantTourne(HDC dc, float angle, float old_angle, float speed,
                  const DimensionsAimant &aimant);

#endif
