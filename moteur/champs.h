// The stator's fields: each coil's pulsating field and the resultant
// rotating field, as arrows erased and redrawn at every tick.
#ifndef CHAMPS_H
#define CHAMPS_H

#include <windows.h>

// One coil's field at `offset` pixels from the centre along `coil_angle`:
// the arrow for `old_teta` is erased, the one for `teta` drawn with `pen`.
void VecteurChamps(HDC dc, float teta, float old_teta, float coil_angle,
                   int offset, double flux, HPEN pen);
// The resultant field, 12 * flux long from the centre towards `teta`.
void ChampsResultant(HDC dc, float teta, float old_teta, double flux);

#endif
