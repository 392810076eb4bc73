// The generator's own palette, created during static initialisation like
// the shared one.
#include "palette_generatrice.h"

HPEN green_pen_3 = CreatePen(PS_SOLID, 3, 0x0000C800);
HPEN background_pen = CreatePen(PS_SOLID, 3, COULEUR_FOND);
