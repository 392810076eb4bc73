// The pens and brushes that both programs draw with, created once before
// WinMain and never released. Named colour_kind_width. Each program keeps
// its own entries, and those whose colour or width differs between the two,
// in a palette of its own.
#ifndef PALETTE_H
#define PALETTE_H

#include <windows.h>

// The window's background, RGB (0, 200, 200), and white.
const COLORREF COULEUR_FOND = 0x00C8C800;
const COLORREF COULEUR_BLANC = 0x00FFFFFF;

extern HPEN red_pen_3;
extern HPEN blue_pen_3;
extern HPEN black_pen_10;
extern HPEN black_pen_1;
extern HPEN white_pen_10;
extern HPEN cuivre_pen_4;
extern HBRUSH red_brush;
extern HBRUSH blue_brush;
extern HBRUSH background_brush;

#endif
