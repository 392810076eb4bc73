#include "champ_radial.h"

#include "geometrie.h"
#include "palette_generatrice.h"
#include "primitives.h"
#include "trigo.h"

namespace {

// The arrow of signed length factor `c` on the ray `d`: shaft from tip to
// base, then the two barbs from the tip.
void Fleche(HDC dc, double c, float direction, int radius) {
  double d = direction;
  double px = (radius + 20 * c) * cosinus(d), py = (radius + 20 * c) * sinus(d);
  double bx = radius * cosinus(d), by = radius * sinus(d);
  double hx = (radius + 15 * c) * cosinus(d), hy = (radius + 15 * c) * sinus(d);
  int tx = (int)px + CENTRE_X, ty = (int)py + CENTRE_Y;
  CreateLine(dc, tx, ty, (int)bx + CENTRE_X, (int)by + CENTRE_Y);
  CreateLine(dc, tx, ty, (int)(hx + 5 * sinus(d)) + CENTRE_X,
             (int)(hy - 5 * cosinus(d)) + CENTRE_Y);
  CreateLine(dc, tx, ty, (int)(hx - 5 * sinus(d)) + CENTRE_X,
             (int)(hy + 5 * cosinus(d)) + CENTRE_Y);
}

// The rays, as 4-byte floats, in drawing order.
const float DIRECTIONS[12] = {
    0.0f,
    (float)QUATRE_PI_3,
    (float)DEUX_PI_3,
    (float)PI,
    (float)PI_3,
    (float)-PI_3,
    (float)PI_6,
    (float)4.71238898038469,   // 3pi/2
    (float)2.6179938779914944, // 5pi/6
    (float)3.665191429188092,  // 7pi/6
    (float)PI_2,
    (float)-PI_6,
};

} // namespace

void VecteurChamps(HDC dc, float teta, float old_teta, float direction,
                   int radius) {
  SelectObject(dc, background_pen);
  Fleche(dc, cosinus((double)old_teta - direction), direction, radius);
  SelectObject(dc, red_pen_3);
  Fleche(dc, cosinus((double)teta - direction), direction, radius);
}

void RadialChamp(HDC dc, float teta, float old_teta) {
  for (float direction : DIRECTIONS)
    VecteurChamps(dc, teta, old_teta, direction, 85);
}
