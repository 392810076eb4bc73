// The generator's window procedure: the tick, the paint and the mouse
// commands.
#ifndef GENERATRICE_H
#define GENERATRICE_H

#include <windows.h>

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
