// Every pen and brush the programs draw with, created once before WinMain
// and never released. Named colour_kind_width.
#ifndef PALETTE_H
#define PALETTE_H

#include <windows.h>

extern HPEN green_pen_3;
extern HPEN red_pen_3;
extern HPEN blue_pen_3;
#ifdef PROGRAMME_MOTEUR
extern HPEN yellow_pen_3;
extern HPEN yellow_pen_fonce_3;
#endif
extern HPEN black_pen_10;
extern HPEN black_pen_1;
#ifdef PROGRAMME_MOTEUR
extern HPEN black_pen_3;
#endif
extern HPEN white_pen_10;
extern HPEN cuivre_pen_4;
extern HBRUSH red_brush;
extern HBRUSH blue_brush;
extern HBRUSH background_brush;
extern HPEN background_pen; // 4 pixels wide in the motor, 3 in the generator
#ifdef PROGRAMME_MOTEUR
extern HPEN background_pen_10;
extern HBRUSH gray_brush;
extern HPEN gray_pen_1; // 10 pixels wide, whatever its name says
extern HPEN marron_pen_2;
#endif

#endif
