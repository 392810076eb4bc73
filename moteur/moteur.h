// The motor's window procedure: the tick, the paint and the mouse commands.
#ifndef MOTEUR_H
#define MOTEUR_H

#include <windows.h>

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
