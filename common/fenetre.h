// The window shell shared by both programs: class registration, the main
// window, the message loop and the dispatch of the window procedure.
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

// What a program does with the messages its window handles: paint the
// static scene (between BeginPaint and EndPaint), run one tick, and act on
// a left or a right click at client (x, y).
struct Gestionnaires {
  void (*peinture)(HWND hwnd);
  void (*tick)(HWND hwnd);
  void (*clic_gauche)(HWND hwnd, int x, int y);
  void (*clic_droit)(HWND hwnd, int x, int y);
};

// The body of both programs' window procedures: WM_CREATE starts timer 1 at
// 1 ms, WM_DESTROY posts the quit message, the paint, timer and button
// presses go to `gestionnaires` (a click's x and y are the low and high 16
// bits of `lParam`); each of these returns 0. Every other message gets the
// default processing.
LRESULT Aiguillage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                   const Gestionnaires &gestionnaires);

#endif
