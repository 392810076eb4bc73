#include "roue.h"

#include "palette.h"
#include "primitives.h"
#include "trigo.h"

namespace {

const int R_MOYEU = 15;                    // the hub, at the machine centre
const double A_BRIN1 = 3.9269908169872414; // 5pi/4
const double A_BRIN2_MOYEU = 0.7853981633974483; // pi/4
const double A_BRIN2_ROUE = PI_6;

// Centre of the mark at the wheel angle `w`. The wheel centre's offsets are
// truncated on their own, then the mark's.
int MarqueX(float w) {
  return (int)(DISTANCE_ROUE * cosinus(A_ROUE)) + (int)(30 * cosinus(w)) +
         CENTRE_X;
}
int MarqueY(float w) {
  return (int)(DISTANCE_ROUE * sinus(A_ROUE)) + (int)(30 * sinus(w)) + CENTRE_Y;
}

} // namespace

void Mecanic_entraine(HDC dc, float teta, float old_teta, bool full) {
  // The wheel turns through 15/50 of the rotor angle (pulley ratio),
  // worked out in double and rounded once to float.
  float w = (float)((double)teta * 15.0f / 50.0f);
  float w_old = (float)((double)old_teta * 15.0f / 50.0f);

  SelectObject(dc, black_pen_1);
  if (full)
    Ellipse(dc, (int)(DISTANCE_ROUE * cosinus(A_ROUE) - RAYON_ROUE) + CENTRE_X,
            (int)(DISTANCE_ROUE * sinus(A_ROUE) - RAYON_ROUE) + CENTRE_Y,
            (int)(DISTANCE_ROUE * cosinus(A_ROUE) + RAYON_ROUE) + CENTRE_X,
            (int)(DISTANCE_ROUE * sinus(A_ROUE) + RAYON_ROUE) + CENTRE_Y);

  CreateLine(
      dc, (int)(R_MOYEU * cosinus(A_BRIN1)) + CENTRE_X,
      (int)(R_MOYEU * sinus(A_BRIN1)) + CENTRE_Y,
      (int)(DISTANCE_ROUE * cosinus(A_ROUE) + RAYON_ROUE * cosinus(A_BRIN1)) +
          CENTRE_X,
      (int)(DISTANCE_ROUE * sinus(A_ROUE) + RAYON_ROUE * sinus(A_BRIN1)) +
          CENTRE_Y);
  CreateLine(
      dc, (int)(R_MOYEU * cosinus(A_BRIN2_MOYEU)) + CENTRE_X,
      (int)(R_MOYEU * sinus(A_BRIN2_MOYEU)) + CENTRE_Y,
      (int)(DISTANCE_ROUE * cosinus(A_ROUE) +
            RAYON_ROUE * cosinus(A_BRIN2_ROUE)) +
          CENTRE_X,
      (int)(DISTANCE_ROUE * sinus(A_ROUE) + RAYON_ROUE * sinus(A_BRIN2_ROUE)) +
          CENTRE_Y);

  // The hub, filled with the brush in place (white in a fresh context).
  Ellipse(dc, CENTRE_X - R_MOYEU, CENTRE_Y - R_MOYEU, CENTRE_X + R_MOYEU,
          CENTRE_Y + R_MOYEU);

  // The mark: erased in the wheel's white, then drawn at its new angle.
  SelectObject(dc, white_pen_10);
  CreatePoint(dc, MarqueX(w_old), MarqueY(w_old));
  SelectObject(dc, black_pen_10);
  CreatePoint(dc, MarqueX(w), MarqueY(w));
}
