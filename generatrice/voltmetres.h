// The three voltmeters and the cables that wire each one to its coil.
// Voltmeter 1 (lower left) is wired to the left coil, voltmeter 2 (top) to
// the upper-right coil, voltmeter 3 (lower right) to the lower-right coil.
#ifndef VOLTMETRES_H
#define VOLTMETRES_H

#include <windows.h>

// Cables, with the pen selected in `dc`.
void CreateBobine1cable(HDC dc);
void CreateBobine2cable(HDC dc);
void CreateBobine3cable(HDC dc);

// Voltmeter discs with the selected pen and brush, and their coloured "V".
void CreateBobine1volt(HDC dc);
void CreateBobine2volt(HDC dc);
void CreateBobine3volt(HDC dc);

#endif
