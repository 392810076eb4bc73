// The window shell shared by both programs: class registration, the main
// window and the message loop.
#ifndef FENETRE_H
#define FENETRE_H

#include <windows.h>

extern char g_szClassName[16];
extern HINSTANCE g_hInst;

// Runs the program: registers "MyWindowClass" with `wndproc`, creates the
// 800 x 600 window titled `titre`, shows it and runs the message loop.
// Returns the quit code, or 1 after a start-up failure (reported in a box).
// The two start-up steps of FenetrePrincipale, also used by the tests to
// open the program's window without entering the message loop: registering
// the class with the program's window procedure, and creating the window.
ATOM EnregistreClasse(WNDPROC wndproc);
HWND CreeFenetre(const char *titre);

int FenetrePrincipale(HINSTANCE hInstance, int nCmdShow, const char *titre,
                      WNDPROC wndproc);

#endif
