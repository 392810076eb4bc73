// The palette, created during static initialisation so that the class
// background brush exists before WinMain registers the class.
#include "palette.h"

#ifdef PROGRAMME_MOTEUR
HPEN green_pen_3 = CreatePen(PS_SOLID, 3, 0x00006400);
#else
HPEN green_pen_3 = CreatePen(PS_SOLID, 3, 0x0000C800);
#endif
HPEN red_pen_3 = CreatePen(PS_SOLID, 3, 0x000000FF);
HPEN blue_pen_3 = CreatePen(PS_SOLID, 3, 0x00FF0000);
#ifdef PROGRAMME_MOTEUR
HPEN yellow_pen_3 = CreatePen(PS_SOLID, 3, 0x0000FFFF);
HPEN yellow_pen_fonce_3 = CreatePen(PS_SOLID, 3, 0x00009B9B);
#endif
HPEN black_pen_10 = CreatePen(PS_SOLID, 10, 0x00000000);
HPEN black_pen_1 = CreatePen(PS_SOLID, 1, 0x00000000);
#ifdef PROGRAMME_MOTEUR
HPEN black_pen_3 = CreatePen(PS_SOLID, 3, 0x00000000);
#endif
HPEN white_pen_10 = CreatePen(PS_SOLID, 10, 0x00FFFFFF);
HPEN cuivre_pen_4 = CreatePen(PS_SOLID, 4, 0x00006EFF);
HBRUSH red_brush = CreateSolidBrush(0x000000FF);
HBRUSH blue_brush = CreateSolidBrush(0x00FF0000);
HBRUSH background_brush = CreateSolidBrush(0x00C8C800);
#ifdef PROGRAMME_MOTEUR
HPEN background_pen = CreatePen(PS_SOLID, 4, 0x00C8C800);
HPEN background_pen_10 = CreatePen(PS_SOLID, 10, 0x00C8C800);
HBRUSH gray_brush = CreateSolidBrush(0x00AAAAAA);
HPEN gray_pen_1 = CreatePen(PS_SOLID, 10, 0x00AAAAAA);
HPEN marron_pen_2 = CreatePen(PS_SOLID, 2, 0x00640064);
#else
HPEN background_pen = CreatePen(PS_SOLID, 3, 0x00C8C800);
#endif
