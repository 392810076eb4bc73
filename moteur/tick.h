// One simulation step of the motor, run at every timer message.
#ifndef TICK_H
#define TICK_H

#include <windows.h>

void Tick(HWND hwnd);

#endif
