// The window that the common kit's tests draw in: the programs' class,
// window and dispatch, with a paint, a tick and clicks that draw and change
// nothing.
#include "fenetre_test.h"

const char *const TITRE_FENETRE = "ESSAI";

namespace {

void Peinture(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
}
void Tick(HWND) {}
void Clic(HWND, int, int) {}

const Gestionnaires GESTIONNAIRES = {Peinture, Tick, Clic, Clic};

} // namespace

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  return Aiguillage(hwnd, message, wParam, lParam, GESTIONNAIRES);
}
