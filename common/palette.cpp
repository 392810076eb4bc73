// The shared palette, created during static initialisation so that the
// class background brush exists before WinMain registers the class.
#include "palette.h"

HPEN red_pen_3 = CreatePen(PS_SOLID, 3, 0x000000FF);
HPEN blue_pen_3 = CreatePen(PS_SOLID, 3, 0x00FF0000);
HPEN black_pen_10 = CreatePen(PS_SOLID, 10, 0x00000000);
HPEN black_pen_1 = CreatePen(PS_SOLID, 1, 0x00000000);
HPEN white_pen_10 = CreatePen(PS_SOLID, 10, COULEUR_BLANC);
HPEN cuivre_pen_4 = CreatePen(PS_SOLID, 4, 0x00006EFF);
HBRUSH red_brush = CreateSolidBrush(0x000000FF);
HBRUSH blue_brush = CreateSolidBrush(0x00FF0000);
HBRUSH background_brush = CreateSolidBrush(COULEUR_FOND);
