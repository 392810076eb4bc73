#include "graphique.h"

#include "etat.h"
#include "geometrie.h"
#include "palette_generatrice.h"
#include "primitives.h"
#include "trigo.h"

namespace {

// Height above the time axis of the voltage of phase `phi`, proportional to
// the speed. The product of the two floats is exact in double.
int Tension(double phi) {
  double amplitude = (double)delta_teta * 1000.0f;
  return (int)(amplitude * cosinus((double)teta + PI_2 + phi));
}

} // namespace

void CreateAxe(HDC dc) {
  SelectObject(dc, white_pen_10);
  Rectangle(dc, 460, 25, 810, 375);
  SelectObject(dc, black_pen_1);
  CreateLine(dc, 460, 25, 460, 375);
  CreateLine(dc, 455, 200, 810, 200);
  SetTextColor(dc, 0);
  SetBkColor(dc, COULEUR_BLANC);
  TextOutA(dc, 465, 25, "E", 1);
  TextOutA(dc, 780, 210, "t", 1);
}

void TemporelSignal(HDC dc, bool show1, bool show2, bool show3) {
  t = t + 1;
  if (t > 350) {
    t = 0;
    CreateAxe(dc);
  }
  // Voltmeter 1's dots end up on top, then voltmeter 2's.
  if (show3) {
    SelectObject(dc, blue_pen_3);
    CreatePoint(dc, 460 + t, 200 - Tension(DEUX_PI_3));
  }
  if (show2) {
    SelectObject(dc, red_pen_3);
    CreatePoint(dc, 460 + t, 200 - Tension(QUATRE_PI_3));
  }
  if (show1) {
    SelectObject(dc, green_pen_3);
    CreatePoint(dc, 460 + t, 200 - Tension(0));
  }
}
