// The generator's window: its title, its window procedure (the tick, the
// paint and the mouse commands) and the instructions its paint shows.
#ifndef COMMANDES_H
#define COMMANDES_H

#include <windows.h>

#include "clavier.h"
#include "mode_emploi.h"

const char TITRE[] = "GENERATRICE SYNCHRONE";

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The instructions and credits, in the top left corner.
extern const Panneau MODE_EMPLOI;

// The keyboard's view of the program: its tick, its state in words, its
// clicks and its targets' letters.
extern const Clavier CLAVIER;

#endif
