// The motor's own palette, created during static initialisation like the
// shared one.
#include "palette_moteur.h"

HPEN green_pen_3 = CreatePen(PS_SOLID, 3, 0x00006400);
HPEN yellow_pen_3 = CreatePen(PS_SOLID, 3, 0x0000FFFF);
HPEN yellow_pen_fonce_3 = CreatePen(PS_SOLID, 3, 0x00009B9B);
HPEN black_pen_3 = CreatePen(PS_SOLID, 3, 0x00000000);
HPEN background_pen = CreatePen(PS_SOLID, 4, COULEUR_FOND);
HPEN background_pen_10 = CreatePen(PS_SOLID, 10, COULEUR_FOND);
HBRUSH gray_brush = CreateSolidBrush(COULEUR_GRIS);
HPEN gray_pen_1 = CreatePen(PS_SOLID, 10, COULEUR_GRIS);
HPEN marron_pen_2 = CreatePen(PS_SOLID, 2, 0x00640064);
