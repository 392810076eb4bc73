// The stator: three copper coils of straight turns, 120 degrees apart
// around the machine centre.
#ifndef BOBINES_H
#define BOBINES_H

#include <windows.h>

// The turns: straight strokes 2 * DEMI_SPIRE long, centred on the coil's
// axis from SPIRE_INTERIEURE to SPIRE_EXTERIEURE out from the centre,
// PAS_SPIRES apart (coil 3 stops two turns short).
const int SPIRE_INTERIEURE = 110;
const int SPIRE_EXTERIEURE = 254;
const int PAS_SPIRES = 6;
const int DEMI_SPIRE = 50;

// One turn at `distance` from the centre, with the current pen.
void CreateSpire1(int distance, HDC dc); // left coil, axis pi
void CreateSpire2(int distance, HDC dc); // lower right, axis pi/3
void CreateSpire3(int distance, HDC dc); // upper right, axis -pi/3

// A whole coil in copper.
void CreateBobine1(HDC dc);
void CreateBobine2(HDC dc);
void CreateBobine3(HDC dc);

#endif
