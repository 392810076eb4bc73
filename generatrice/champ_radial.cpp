#include "champ_radial.h"

#include <math.h>

#include "palette.h"
#include "primitives.h"

namespace {

// The arrow of signed length factor `c` on the ray `d`: shaft from tip to
// base, then the two barbs from the tip.
void Fleche(HDC dc, double c, float direction, int radius) {
  double d = direction;
  double px = (radius + 20 * c) * cos(d), py = (radius + 20 * c) * sin(d);
  double bx = radius * cos(d), by = radius * sin(d);
  double hx = (radius + 15 * c) * cos(d), hy = (radius + 15 * c) * sin(d);
  int tx = (int)px + 260, ty = (int)py + 290;
  CreateLine(dc, tx, ty, (int)bx + 260, (int)by + 290);
  CreateLine(dc, tx, ty, (int)(hx + 5 * sin(d)) + 260,
             (int)(hy - 5 * cos(d)) + 290);
  CreateLine(dc, tx, ty, (int)(hx - 5 * sin(d)) + 260,
             (int)(hy + 5 * cos(d)) + 290);
}

// The rays, as 4-byte floats, in drawing order.
const float DIRECTIONS[12] = {
    0.0f,
    (float)4.1887902047863905,  // 4pi/3
    (float)2.0943951023931953,  // 2pi/3
    (float)3.141592653589793,   // pi
    (float)1.0471975511965976,  // pi/3
    (float)-1.0471975511965976, // -pi/3
    (float)0.5235987755982988,  // pi/6
    (float)4.71238898038469,    // 3pi/2
    (float)2.6179938779914944,  // 5pi/6
    (float)3.665191429188092,   // 7pi/6
    (float)1.5707963267948966,  // pi/2
    (float)-0.5235987755982988, // -pi/6
};

} // namespace

void VecteurChamps(HDC dc, float teta, float old_teta, float direction,
                   int radius) {
  SelectObject(dc, background_pen);
  Fleche(dc, cos((double)old_teta - direction), direction, radius);
  SelectObject(dc, red_pen_3);
  Fleche(dc, cos((double)teta - direction), direction, radius);
}

void RadialChamp(HDC dc, float teta, float old_teta) {
  for (float direction : DIRECTIONS)
    VecteurChamps(dc, teta, old_teta, direction, 85);
}
