// The three stator coils: straight turns 100 pixels long, perpendicular to
// each coil's axis, from 110 pixels out from the centre, 6 pixels apart.
#include "bobines.h"

#include <math.h>

#include "geometrie.h"
#include "palette.h"
#include "primitives.h"

void CreateSpire1(int distance, HDC dc) {
  CreateLine(dc, CENTRE_X - distance, CENTRE_Y - 50, CENTRE_X - distance,
             CENTRE_Y + 50);
}

// A turn of a right-hand coil, on the axis sigma*pi/3. Each offset is
// truncated before the centre is added, so coil 3 mirrors coil 2 exactly.
static void SpireDroite(int distance, HDC dc, double sigma) {
  double a = sigma * PI_3;
  double b = sigma * PI_6;
  int x1 = CENTRE_X + (int)(distance * cos(a) + 50 * cos(b));
  int y1 = CENTRE_Y + (int)(distance * sin(a) - 50 * sin(b));
  int x2 = CENTRE_X + (int)(distance * cos(a) - 50 * cos(b));
  int y2 = CENTRE_Y + (int)(distance * sin(a) + 50 * sin(b));
  CreateLine(dc, x1, y1, x2, y2);
}

void CreateSpire2(int distance, HDC dc) { SpireDroite(distance, dc, 1.0); }

void CreateSpire3(int distance, HDC dc) { SpireDroite(distance, dc, -1.0); }

void CreateBobine1(HDC dc) {
  SelectObject(dc, cuivre_pen_4);
  for (int d = 110; d <= 254; d += 6)
    CreateSpire1(d, dc);
}

void CreateBobine2(HDC dc) {
  SelectObject(dc, cuivre_pen_4);
  for (int d = 110; d <= 254; d += 6)
    CreateSpire2(d, dc);
}

// Coil 3 has two turns fewer: its outermost turn is at 242.
void CreateBobine3(HDC dc) {
  SelectObject(dc, cuivre_pen_4);
  for (int d = 110; d <= 242; d += 6)
    CreateSpire3(d, dc);
}
