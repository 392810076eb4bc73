// The three stator coils: straight turns perpendicular to each coil's axis,
// from SPIRE_INTERIEURE out from the centre, PAS_SPIRES apart.
#include "bobines.h"

#include "geometrie.h"
#include "palette.h"
#include "primitives.h"
#include "trigo.h"

void CreateSpire1(int distance, HDC dc) {
  CreateLine(dc, CENTRE_X - distance, CENTRE_Y - DEMI_SPIRE,
             CENTRE_X - distance, CENTRE_Y + DEMI_SPIRE);
}

// A turn of a right-hand coil, on the axis sigma*pi/3. Each offset is
// truncated before the centre is added, so coil 3 mirrors coil 2 exactly.
static void SpireDroite(int distance, HDC dc, double sigma) {
  double a = sigma * PI_3;
  double b = sigma * PI_6;
  int x1 = CENTRE_X + (int)(distance * cosinus(a) + DEMI_SPIRE * cosinus(b));
  int y1 = CENTRE_Y + (int)(distance * sinus(a) - DEMI_SPIRE * sinus(b));
  int x2 = CENTRE_X + (int)(distance * cosinus(a) - DEMI_SPIRE * cosinus(b));
  int y2 = CENTRE_Y + (int)(distance * sinus(a) + DEMI_SPIRE * sinus(b));
  CreateLine(dc, x1, y1, x2, y2);
}

void CreateSpire2(int distance, HDC dc) { SpireDroite(distance, dc, 1.0); }

void CreateSpire3(int distance, HDC dc) { SpireDroite(distance, dc, -1.0); }

void CreateBobine1(HDC dc) {
  SelectObject(dc, cuivre_pen_4);
  for (int d = SPIRE_INTERIEURE; d <= SPIRE_EXTERIEURE; d += PAS_SPIRES)
    CreateSpire1(d, dc);
}

void CreateBobine2(HDC dc) {
  SelectObject(dc, cuivre_pen_4);
  for (int d = SPIRE_INTERIEURE; d <= SPIRE_EXTERIEURE; d += PAS_SPIRES)
    CreateSpire2(d, dc);
}

// Coil 3 has two turns fewer: its outermost turn is at 242.
void CreateBobine3(HDC dc) {
  SelectObject(dc, cuivre_pen_4);
  for (int d = SPIRE_INTERIEURE; d <= SPIRE_EXTERIEURE - 2 * PAS_SPIRES;
       d += PAS_SPIRES)
    CreateSpire3(d, dc);
}
