// The generator's own pens, beside the shared palette: the two entries that
// the motor has too, in another colour and width.
#ifndef PALETTE_GENERATRICE_H
#define PALETTE_GENERATRICE_H

#include <windows.h>

#include "palette.h"

extern HPEN green_pen_3;    // a lighter green than the motor's
extern HPEN background_pen; // 3 pixels wide

#endif
