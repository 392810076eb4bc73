// The two strokes through which every figure is drawn, and the wipe of the
// rotor disc.
#ifndef PRIMITIVES_H
#define PRIMITIVES_H

#include <windows.h>

// A zero-length stroke with the current pen: a round dot of its width.
void CreatePoint(HDC dc, int x, int y);
// A two-point stroke with the current pen.
void CreateLine(HDC dc, int x1, int y1, int x2, int y2);

// Wipes the disc of `radius` around the machine centre (the rotor disc,
// RAYON_ROTOR) to the background colour: filled with background_brush and
// outlined with `pen`, the program's background pen. Leaves both selected.
void CentralPaint(HDC dc, int radius, HPEN pen);

#endif
