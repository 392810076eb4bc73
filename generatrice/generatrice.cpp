#include "generatrice.h"

#include <math.h>

#include "aimant.h"
#include "bobines.h"
#include "champ_radial.h"
#include "geometrie.h"
#include "graphique.h"
#include "mode_emploi.h"
#include "primitives.h"
#include "roue.h"
#include "voltmetres.h"

float teta = 0;
float delta_teta = 0;
float old_teta = 0;
int t = 0;
bool volt1_selected = false;
bool volt2_selected = false;
bool volt3_selected = false;
bool champs_selected = false;

namespace {

const double A_ROUE = DEUX_PI_3;
const double A_VOLT1 = 2.6927937030769655; // 6pi/7
const double A_VOLT2 = 4.78718880547016;   // 6pi/7 + 2pi/3
const double A_VOLT3 = 6.881583907863356;  // 6pi/7 + 4pi/3

// A click strictly inside the square of half-width `h` around the point at
// radius `r` and angle `a`; each bound truncated, then offset by the centre.
bool DansCarre(int x, int y, double r, double a, double h) {
  return (int)(r * cos(a) - h) + CENTRE_X < x &&
         x < (int)(r * cos(a) + h) + CENTRE_X &&
         (int)(r * sin(a) - h) + CENTRE_Y < y &&
         y < (int)(r * sin(a) + h) + CENTRE_Y;
}

bool SurRoue(int x, int y) { return DansCarre(x, y, 220, A_ROUE, 50); }
bool SurVolt1(int x, int y) { return DansCarre(x, y, 200, A_VOLT1, 25); }
bool SurVolt2(int x, int y) { return DansCarre(x, y, 200, A_VOLT2, 25); }
bool SurVolt3(int x, int y) { return DansCarre(x, y, 200, A_VOLT3, 25); }
bool SurRotor(int x, int y) {
  return x > 160 && x <= 359 && y > 190 && y <= 389;
}

void Peindre(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  ModeEmploi(dc);
  CreateBobine1cable(dc);
  CreateBobine2cable(dc);
  CreateBobine3cable(dc);
  CreateBobine1volt(dc);
  CreateBobine2volt(dc);
  CreateBobine3volt(dc);
  CreateBobine1(dc);
  CreateBobine2(dc);
  CreateBobine3(dc);
  CreateAxe(dc);
  Mecanic_entraine(dc, teta, old_teta, true);
  EndPaint(hwnd, &ps);
}

void Tick(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  teta = teta + delta_teta;
  if (!champs_selected)
    AimantTourne(dc, teta, old_teta, delta_teta);
  Mecanic_entraine(dc, teta, old_teta, false);
  if (champs_selected)
    RadialChamp(dc, teta, old_teta);
  TemporelSignal(dc, volt1_selected, volt2_selected, volt3_selected);
  ReleaseDC(hwnd, dc);
  // The angle this tick started from: the next tick erases there.
  old_teta = teta - delta_teta;
}

void ClicGauche(HWND hwnd, int x, int y) {
  // The step is taken in double and rounded back to float, after the limit
  // test, so the limits land a hair past the tenths.
  if (SurRoue(x, y) && delta_teta > -0.1)
    delta_teta = (float)(delta_teta - 0.01);
  if (SurVolt2(x, y))
    volt2_selected = true;
  if (SurVolt1(x, y))
    volt1_selected = true;
  if (SurVolt3(x, y))
    volt3_selected = true;
  if (SurRotor(x, y)) {
    champs_selected = true;
    HDC dc = GetDC(hwnd);
    CentralPaint(dc);
    ReleaseDC(hwnd, dc);
  }
}

void ClicDroit(HWND hwnd, int x, int y) {
  if (SurRoue(x, y) && delta_teta < 0.1)
    delta_teta = (float)(delta_teta + 0.01);
  if (SurVolt1(x, y))
    volt1_selected = false;
  if (SurVolt2(x, y))
    volt2_selected = false;
  if (SurVolt3(x, y))
    volt3_selected = false;
  if (SurRotor(x, y)) {
    champs_selected = false;
    HDC dc = GetDC(hwnd);
    CentralPaint(dc);
    // The wipe bites into the innermost turns: redraw the coils.
    CreateBobine1(dc);
    CreateBobine2(dc);
    CreateBobine3(dc);
    ReleaseDC(hwnd, dc);
  }
}

} // namespace

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    SetTimer(hwnd, 1, 1, NULL);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  case WM_PAINT:
    Peindre(hwnd);
    return 0;
  case WM_TIMER:
    Tick(hwnd);
    return 0;
  case WM_LBUTTONDOWN:
    ClicGauche(hwnd, LOWORD(lParam), HIWORD(lParam));
    return 0;
  case WM_RBUTTONDOWN:
    ClicDroit(hwnd, LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
