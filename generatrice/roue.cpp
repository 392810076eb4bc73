#include "roue.h"

#include <math.h>

#include "palette.h"
#include "primitives.h"

namespace {

const double R_ROUE = 220; // wheel centre from the machine centre
const double A_ROUE = 2.0943951023931953;        // 2pi/3
const double A_BRIN1 = 3.9269908169872414;       // 5pi/4
const double A_BRIN2_MOYEU = 0.7853981633974483; // pi/4
const double A_BRIN2_ROUE = 0.5235987755982988;  // pi/6

// Centre of the mark at the wheel angle `w`. The wheel centre's offsets are
// truncated on their own, then the mark's.
int MarqueX(float w) {
  return (int)(R_ROUE * cos(A_ROUE)) + (int)(30 * cos(w)) + 260;
}
int MarqueY(float w) {
  return (int)(R_ROUE * sin(A_ROUE)) + (int)(30 * sin(w)) + 290;
}

} // namespace

void Mecanic_entraine(HDC dc, float teta, float old_teta, bool full) {
  // The wheel turns through 15/50 of the rotor angle (pulley ratio),
  // worked out in double and rounded once to float.
  float w = (float)((double)teta * 15.0f / 50.0f);
  float w_old = (float)((double)old_teta * 15.0f / 50.0f);

  SelectObject(dc, black_pen_1);
  if (full)
    Ellipse(dc, (int)(R_ROUE * cos(A_ROUE) - 50) + 260,
            (int)(R_ROUE * sin(A_ROUE) - 50) + 290,
            (int)(R_ROUE * cos(A_ROUE) + 50) + 260,
            (int)(R_ROUE * sin(A_ROUE) + 50) + 290);

  CreateLine(dc, (int)(15 * cos(A_BRIN1)) + 260, (int)(15 * sin(A_BRIN1)) + 290,
             (int)(R_ROUE * cos(A_ROUE) + 50 * cos(A_BRIN1)) + 260,
             (int)(R_ROUE * sin(A_ROUE) + 50 * sin(A_BRIN1)) + 290);
  CreateLine(dc, (int)(15 * cos(A_BRIN2_MOYEU)) + 260,
             (int)(15 * sin(A_BRIN2_MOYEU)) + 290,
             (int)(R_ROUE * cos(A_ROUE) + 50 * cos(A_BRIN2_ROUE)) + 260,
             (int)(R_ROUE * sin(A_ROUE) + 50 * sin(A_BRIN2_ROUE)) + 290);

  // The hub, filled with the brush in place (white in a fresh context).
  Ellipse(dc, 245, 275, 275, 305);

  // The mark: erased in the wheel's white, then drawn at its new angle.
  SelectObject(dc, white_pen_10);
  CreatePoint(dc, MarqueX(w_old), MarqueY(w_old));
  SelectObject(dc, black_pen_10);
  CreatePoint(dc, MarqueX(w), MarqueY(w));
}
