// The three voltmeters and the cables that wire each one to its coil.
// Voltmeter 1 (lower left) is wired to the left coil, voltmeter 2 (top) to
// the upper-right coil, voltmeter 3 (lower right) to the lower-right coil.
#ifndef VOLTMETRES_H
#define VOLTMETRES_H

#include <windows.h>

// The voltmeters' centres, DISTANCE_VOLT from the machine centre on their
// angles, and the radius of their discs.
const double DISTANCE_VOLT = 200;
const double A_VOLT1 = 2.6927937030769655; // 6pi/7
const double A_VOLT2 = 4.78718880547016;   // 6pi/7 + 2pi/3
const double A_VOLT3 = 6.881583907863356;  // 6pi/7 + 4pi/3
const double RAYON_VOLT = 25;

// Cables, with the pen selected in `dc`.
void CreateBobine1cable(HDC dc);
void CreateBobine2cable(HDC dc);
void CreateBobine3cable(HDC dc);

// Voltmeter discs with the selected pen and brush, and their coloured "V".
void CreateBobine1volt(HDC dc);
void CreateBobine2volt(HDC dc);
void CreateBobine3volt(HDC dc);

#endif
