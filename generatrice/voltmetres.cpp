/*
 * Draws three voltmeters and their cables as offsets from the machine centre, with y growing
 * downwards. Each cable is a bar through its voltmeter's centre with two 50-pixel legs towards the
 * coil, so the cables have to be drawn before the discs, whose brush then hides the bar's middle.
 */
#include "voltmetres.h"

#include "geometrie.h"
#include "palette.h"
#include "primitives.h"
#include "trigo.h"

namespace {

// A point relative to the machine centre, each coordinate truncated once.
int X(double x) { return (int)x + CENTRE_X; }
int Y(double y) { return (int)y + CENTRE_Y; }

void Voltmetre(HDC dc, double a, COLORREF couleur) {
  double cx = DISTANCE_VOLT * cosinus(a), cy = DISTANCE_VOLT * sinus(a);
  Ellipse(dc, X(cx - RAYON_VOLT), Y(cy - RAYON_VOLT), X(cx + RAYON_VOLT),
          Y(cy + RAYON_VOLT));
  SetTextColor(dc, couleur);
  SetBkColor(dc, COULEUR_BLANC);
  TextOutA(dc, X(cx - 5), Y(cy - 5), "V", 1);
}

} // namespace

void CreateBobine1cable(HDC dc) {
  double cx = DISTANCE_VOLT * cosinus(A_VOLT1),
         cy = DISTANCE_VOLT * sinus(A_VOLT1);
  // With cx about -180.2 and cy about 86.8, the bar runs from -256 to -108 at height 86 and the
  // legs rise to 36, before the centre is added.
  CreateLine(dc, X(cx - 76), Y(cy), X(cx + 72), Y(cy));
  CreateLine(dc, X(cx - 76), Y(cy), X(cx - 76), Y(cy - 50));
  CreateLine(dc, X(cx + 72), Y(cy), X(cx + 72), Y(cy - 50));
}

void CreateBobine2cable(HDC dc) {
  double cx = DISTANCE_VOLT * cosinus(A_VOLT2),
         cy = DISTANCE_VOLT * sinus(A_VOLT2);
  // Bar along the upper-right coil's axis, legs parallel to its turns.
  double ix = cx - 73 * cosinus(PI_3), iy = cy + 73 * sinus(PI_3);
  // Outwards is up and to the right here, hence the subtracted sine; both legs leave the bar at
  // right angles.
  double ox = cx + 64 * cosinus(PI_3), oy = cy - 64 * sinus(PI_3);
  CreateLine(dc, X(ix), Y(iy), X(ox), Y(oy));
  CreateLine(dc, X(ox), Y(oy), X(ox + 50 * cosinus(PI_6)),
             Y(oy + 50 * sinus(PI_6)));
  CreateLine(dc, X(ix), Y(iy), X(ix + 50 * cosinus(PI_6)),
             Y(iy + 50 * sinus(PI_6)));
}

void CreateBobine3cable(HDC dc) {
  double cx = DISTANCE_VOLT * cosinus(A_VOLT3),
         cy = DISTANCE_VOLT * sinus(A_VOLT3);
  // Bar along the lower-right coil's axis, legs parallel to its turns.
  double ix = cx - 73 * cosinus(PI_3), iy = cy - 73 * sinus(PI_3);
  double ox = cx + 75 * cosinus(PI_3), oy = cy + 75 * sinus(PI_3);
  CreateLine(dc, X(ix), Y(iy), X(ox), Y(oy));
  CreateLine(dc, X(ox), Y(oy), X(ox - 50 * cosinus(PI_6)),
             Y(oy + 50 * sinus(PI_6)));
  CreateLine(dc, X(ix), Y(iy), X(ix - 50 * cosinus(PI_6)),
             Y(iy + 50 * sinus(PI_6)));
}

// A COLORREF keeps red in its low byte: these three are green, dark red and blue.
void CreateBobine1volt(HDC dc) { Voltmetre(dc, A_VOLT1, 0x009B00); }
void CreateBobine2volt(HDC dc) { Voltmetre(dc, A_VOLT2, 0x00009B); }
void CreateBobine3volt(HDC dc) { Voltmetre(dc, A_VOLT3, 0xFF0000); }
