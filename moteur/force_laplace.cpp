// Laplace force arrows on the rotor's poles.
#include "force_laplace.h"

#include "geometrie.h"
#include "palette_moteur.h"
#include "primitives.h"
#include "trigo.h"

static void FlecheForce(HDC dc, float angle, double torque) {
  double a = angle;
  double p = a - PI_2; // tangent towards smaller angles
  double q = a + PI_2;
  double h = 0.5 * torque;
  double bx = 98 * cosinus(a), by = 98 * sinus(a);
  int tx = CENTRE_X + (int)(bx + torque * cosinus(p));
  int ty = CENTRE_Y + (int)(by + torque * sinus(p));
  CreateLine(dc, tx, ty, CENTRE_X + (int)bx, CENTRE_Y + (int)by);
  // Barbs from the tip back to mid-shaft, 5 pixels outward and inward.
  CreateLine(dc, tx, ty, CENTRE_X + (int)(bx + h * cosinus(p) + 5 * sinus(q)),
             CENTRE_Y + (int)(by + h * sinus(p) - 5 * cosinus(q)));
  CreateLine(dc, tx, ty, CENTRE_X + (int)(bx + h * cosinus(p) - 5 * sinus(q)),
             CENTRE_Y + (int)(by + h * sinus(p) + 5 * cosinus(q)));
}

void ForceLaplace(HDC dc, float angle, float old_angle, float teta,
                  float torque) {
  (void)teta;
  SelectObject(dc, background_pen_10);
  FlecheForce(dc, old_angle, torque);
  SelectObject(dc, yellow_pen_3);
  FlecheForce(dc, angle, torque);
}
