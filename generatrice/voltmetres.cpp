#include "voltmetres.h"

#include <math.h>

#include "primitives.h"

namespace {

const double A_VOLT1 = 2.6927937030769655; // 6pi/7
const double A_VOLT2 = 4.78718880547016;   // 6pi/7 + 2pi/3
const double A_VOLT3 = 6.881583907863356;  // 6pi/7 + 4pi/3
const double P = 1.0471975511965976;       // pi/3
const double Q = 0.5235987755982988;       // pi/6

// A point relative to the machine centre, each coordinate truncated once.
int X(double x) { return (int)x + 260; }
int Y(double y) { return (int)y + 290; }

void Voltmetre(HDC dc, double a, COLORREF couleur) {
  double cx = 200 * cos(a), cy = 200 * sin(a);
  Ellipse(dc, X(cx - 25), Y(cy - 25), X(cx + 25), Y(cy + 25));
  SetTextColor(dc, couleur);
  SetBkColor(dc, 0xFFFFFF);
  TextOutA(dc, X(cx - 5), Y(cy - 5), "V", 1);
}

} // namespace

void CreateBobine1cable(HDC dc) {
  double cx = 200 * cos(A_VOLT1), cy = 200 * sin(A_VOLT1);
  CreateLine(dc, X(cx - 76), Y(cy), X(cx + 72), Y(cy));
  CreateLine(dc, X(cx - 76), Y(cy), X(cx - 76), Y(cy - 50));
  CreateLine(dc, X(cx + 72), Y(cy), X(cx + 72), Y(cy - 50));
}

void CreateBobine2cable(HDC dc) {
  double cx = 200 * cos(A_VOLT2), cy = 200 * sin(A_VOLT2);
  // Bar along the upper-right coil's axis, legs parallel to its turns.
  double ix = cx - 73 * cos(P), iy = cy + 73 * sin(P);
  double ox = cx + 64 * cos(P), oy = cy - 64 * sin(P);
  CreateLine(dc, X(ix), Y(iy), X(ox), Y(oy));
  CreateLine(dc, X(ox), Y(oy), X(ox + 50 * cos(Q)), Y(oy + 50 * sin(Q)));
  CreateLine(dc, X(ix), Y(iy), X(ix + 50 * cos(Q)), Y(iy + 50 * sin(Q)));
}

void CreateBobine3cable(HDC dc) {
  double cx = 200 * cos(A_VOLT3), cy = 200 * sin(A_VOLT3);
  // Bar along the lower-right coil's axis, legs parallel to its turns.
  double ix = cx - 73 * cos(P), iy = cy - 73 * sin(P);
  double ox = cx + 75 * cos(P), oy = cy + 75 * sin(P);
  CreateLine(dc, X(ix), Y(iy), X(ox), Y(oy));
  CreateLine(dc, X(ox), Y(oy), X(ox - 50 * cos(Q)), Y(oy + 50 * sin(Q)));
  CreateLine(dc, X(ix), Y(iy), X(ix - 50 * cos(Q)), Y(iy + 50 * sin(Q)));
}

void CreateBobine1volt(HDC dc) { Voltmetre(dc, A_VOLT1, 0x009B00); }
void CreateBobine2volt(HDC dc) { Voltmetre(dc, A_VOLT2, 0x00009B); }
void CreateBobine3volt(HDC dc) { Voltmetre(dc, A_VOLT3, 0xFF0000); }
