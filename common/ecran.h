// The window on the screen. The programs draw their scene in pixels of a
// 96 DPI display, through the device contexts given here in place of the
// window's own.
//
// On Windows, at 96 DPI, they are the window's own contexts and nothing
// changes. On a display scaled above 100 % the scene is drawn into a
// picture of the same pixels in memory, and the window, enlarged by the
// display's scale, shows it with each screen pixel one pixel of the scene:
// no blended colours, at least the size Windows would stretch a program
// that declares nothing to. Clicks are brought back to the scene's pixels,
// and the timer messages the program acts on come at the layer's pace, 64
// a second, whatever the system's timer resolution.
//
// Elsewhere the layer enlarges its window itself and keeps the pace: these
// are the layer's own calls.
#ifndef ECRAN_H
#define ECRAN_H

#include <windows.h>

#ifdef _WIN32

HDC DcScene(HWND hwnd);
void RendDcScene(HWND hwnd, HDC dc);
HDC DebutPeinture(HWND hwnd, PAINTSTRUCT *ps);
void FinPeinture(HWND hwnd, const PAINTSTRUCT *ps);

// The window procedure to register in place of the program's `programme`:
// it passes the messages on, clicks in the scene's pixels, and drops the
// timer messages that come before the next tick is due.
WNDPROC ProcedureFenetre(WNDPROC programme);
// Sizes the window just created for its display, and makes its scene.
void EchelleFenetre(HWND hwnd);
// The program's icon (resource 1) at the system's size for the title bar
// (`petite`) or for Alt+Tab.
HICON IconeProgramme(HINSTANCE instance, bool petite);

#else

inline HDC DcScene(HWND hwnd) { return GetDC(hwnd); }
inline void RendDcScene(HWND hwnd, HDC dc) { ReleaseDC(hwnd, dc); }
inline HDC DebutPeinture(HWND hwnd, PAINTSTRUCT *ps) {
  return BeginPaint(hwnd, ps);
}
inline void FinPeinture(HWND hwnd, const PAINTSTRUCT *ps) {
  EndPaint(hwnd, ps);
}
inline WNDPROC ProcedureFenetre(WNDPROC programme) { return programme; }
inline void EchelleFenetre(HWND) {}
inline HICON IconeProgramme(HINSTANCE, bool) {
  return LoadIconA(NULL, IDI_APPLICATION);
}

#endif

#endif
