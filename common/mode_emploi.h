// The instructions panel and its credit lines.
#ifndef MODE_EMPLOI_H
#define MODE_EMPLOI_H

#include <windows.h>

void ModeEmploi(HDC dc);

#endif
