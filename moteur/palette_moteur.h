// The motor's own pens and brushes, beside the shared palette. green_pen_3
// and background_pen exist in the generator too, in another colour and
// width.
#ifndef PALETTE_MOTEUR_H
#define PALETTE_MOTEUR_H

#include <windows.h>

#include "palette.h"

// The brake's grey.
const COLORREF COULEUR_GRIS = 0x00AAAAAA;

extern HPEN green_pen_3; // dark green
extern HPEN yellow_pen_3;
extern HPEN yellow_pen_fonce_3;
extern HPEN black_pen_3;
extern HPEN background_pen; // 4 pixels wide
extern HPEN background_pen_10;
extern HBRUSH gray_brush;
extern HPEN gray_pen_1; // 10 pixels wide, whatever its name says
extern HPEN marron_pen_2;

#endif
