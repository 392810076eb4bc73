// The tangential force on one rotor pole, as a yellow arrow.
#ifndef FORCE_LAPLACE_H
#define FORCE_LAPLACE_H

#include <windows.h>

// The arrow at radius 98 and pole angle `old_angle` is erased with a wide
// pen, then the one at `angle` drawn, `torque` pixels long along the tangent
// towards smaller angles. `teta` plays no part in the drawing.
void ForceLaplace(HDC dc, float angle, float old_angle, float teta,
                  float torque);

#endif
