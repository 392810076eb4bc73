// The two strokes every figure is made of, and the wipe of the rotor disc.
#include "primitives.h"

#include "geometrie.h"
#include "palette.h"

void CreatePoint(HDC dc, int x, int y) {
  POINT p[2] = {{x, y}, {x, y}};
  Polyline(dc, p, 2);
}

void CreateLine(HDC dc, int x1, int y1, int x2, int y2) {
  POINT p[2] = {{x1, y1}, {x2, y2}};
  Polyline(dc, p, 2);
}

void CentralPaint(HDC dc, int radius, HPEN pen) {
  SelectObject(dc, background_brush);
  SelectObject(dc, pen);
  Ellipse(dc, CENTRE_X - radius, CENTRE_Y - radius, CENTRE_X + radius,
          CENTRE_Y + radius);
}
