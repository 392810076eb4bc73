// The window that the common kit's tests draw in: the programs' class and
// window, with a procedure that starts the same 1 ms timer as the programs
// and quits when the window is destroyed, but draws nothing of its own.
#include "fenetre_test.h"

const char *const TITRE_FENETRE = "ESSAI";

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    SetTimer(hwnd, 1, 1, NULL);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
