// The two strokes through which every figure is drawn, and the wipe of the
// rotor disc.
#ifndef PRIMITIVES_H
#define PRIMITIVES_H

#include <windows.h>

// A zero-length stroke with the current pen: a round dot of its width.
void CreatePoint(HDC dc, int x, int y);
// A two-point stroke with the current pen.
void CreateLine(HDC dc, int x1, int y1, int x2, int y2);

// Fills the rotor disc (RAYON_ROTOR around the machine centre) with the
// background colour.
#ifdef PROGRAMME_MOTEUR
void CentralPaint(HDC dc, int radius);
#else
void CentralPaint(HDC dc);
#endif

#endif
