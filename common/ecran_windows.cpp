// The Windows side of ecran.h: the scene in memory on a scaled display, the
// window's size for its display, clicks in the scene's pixels and the pace
// of the timer.
#include "ecran.h"

#include <pf/pace.h>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// The display the scene is drawn for.
const int DPI_SCENE = 96;
// The layer's pace, 64 ticks a second.
const LONGLONG PERIODE_US = pf::kTickMicros;
// A timer message this early still counts for the tick that is due: the
// system's own timer, 15.6 ms by default, comes within it.
const LONGLONG AVANCE_US = PERIODE_US / 4;

WNDPROC g_programme = NULL;

// The scene in memory, made once the window is on a scaled display: its
// size (the client area at 96 DPI), the default font as at 96 DPI, and how
// many of its contexts are given out.
HDC g_scene = NULL;
HBITMAP g_image = NULL;
HFONT g_police = NULL;
int g_largeur = 0, g_hauteur = 0;
int g_donnes = 0;
// The scene's size on the screen, in pixels of the display.
int g_ecran_largeur = 0, g_ecran_hauteur = 0;

// When the next tick is due, in microseconds of the performance counter.
LONGLONG g_du = 0;

typedef UINT(WINAPI *DpiPourFenetre)(HWND);
typedef BOOL(WINAPI *CadrePourDpi)(LPRECT, DWORD, BOOL, DWORD, UINT);

FARPROC User32(const char *nom) {
  return GetProcAddress(GetModuleHandleA("user32.dll"), nom);
}

// The window's display DPI: its monitor's from Windows 10 on, else the
// system's.
int Dpi(HWND hwnd) {
  DpiPourFenetre dpi = (DpiPourFenetre)(void *)User32("GetDpiForWindow");
  if (dpi)
    return (int)dpi(hwnd);
  HDC dc = GetDC(NULL);
  int n = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(NULL, dc);
  return n;
}

// The frame around the client area at `dpi`: the window's width and height
// less the client area's.
SIZE Cadre(HWND hwnd, int dpi) {
  DWORD style = (DWORD)GetWindowLongPtrA(hwnd, GWL_STYLE);
  DWORD ex = (DWORD)GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
  RECT r = {0, 0, 0, 0};
  CadrePourDpi cadre = (CadrePourDpi)(void *)User32("AdjustWindowRectExForDpi");
  if (cadre) {
    cadre(&r, style, FALSE, ex, (UINT)dpi);
  } else {
    // Before Windows 10 the frame is the system's, drawn at its DPI.
    AdjustWindowRectEx(&r, style, FALSE, ex);
    HDC dc = GetDC(NULL);
    int systeme = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(NULL, dc);
    r.left = MulDiv(r.left, dpi, systeme);
    r.top = MulDiv(r.top, dpi, systeme);
    r.right = MulDiv(r.right, dpi, systeme);
    r.bottom = MulDiv(r.bottom, dpi, systeme);
  }
  SIZE s = {r.right - r.left, r.bottom - r.top};
  return s;
}

// A scene length at `dpi`, rounded up: never smaller than Windows makes it.
int AEcran(int n, int dpi) { return (n * dpi + DPI_SCENE - 1) / DPI_SCENE; }

// The attributes of a fresh context, as the programs expect them of every
// context they are given; the font is the 96 DPI one.
void Defauts(HDC dc) {
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, g_police);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, OPAQUE);
  SetROP2(dc, R2_COPYPEN);
  SetPolyFillMode(dc, ALTERNATE);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  MoveToEx(dc, 0, 0, NULL);
  SelectClipRgn(dc, NULL);
}

// Makes the scene in memory from what the window shows now, pixel for
// pixel.
void FaitScene(HWND hwnd) {
  HDC fenetre = GetDC(hwnd);
  g_scene = CreateCompatibleDC(fenetre);
  g_image = CreateCompatibleBitmap(fenetre, g_largeur, g_hauteur);
  SelectObject(g_scene, g_image);
  BitBlt(g_scene, 0, 0, g_largeur, g_hauteur, fenetre, 0, 0, SRCCOPY);
  // The default font is made for the system's DPI; the scene's is the same
  // font at 96 DPI, as the programs' texts are laid out for it. Its height
  // follows the DPI, its width as asked for does not.
  LOGFONTA police;
  GetObjectA(GetCurrentObject(fenetre, OBJ_FONT), sizeof police, &police);
  int systeme = GetDeviceCaps(fenetre, LOGPIXELSY);
  police.lfHeight = MulDiv(police.lfHeight, DPI_SCENE, systeme);
  g_police = CreateFontIndirectA(&police);
  ReleaseDC(hwnd, fenetre);
}

// Shows the scene on `ecran`, a context of the window, enlarged.
void Montre(HDC ecran) {
  SetStretchBltMode(ecran, COLORONCOLOR);
  StretchBlt(ecran, 0, 0, g_ecran_largeur, g_ecran_hauteur, g_scene, 0, 0,
             g_largeur, g_hauteur, SRCCOPY);
}

// Sizes the window for `dpi` at (x, y), and the scene on the screen.
void Dimensionne(HWND hwnd, int dpi, int x, int y) {
  g_ecran_largeur = AEcran(g_largeur, dpi);
  g_ecran_hauteur = AEcran(g_hauteur, dpi);
  SIZE cadre = Cadre(hwnd, dpi);
  SetWindowPos(hwnd, NULL, x, y, g_ecran_largeur + cadre.cx,
               g_ecran_hauteur + cadre.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window moved to a display of another DPI: Windows suggests where.
void ChangeDpi(HWND hwnd, int dpi, const RECT *suggere) {
  if (!g_scene && dpi == DPI_SCENE)
    return;
  if (!g_scene)
    FaitScene(hwnd);
  Dimensionne(hwnd, dpi, suggere->left, suggere->top);
  InvalidateRect(hwnd, NULL, TRUE);
}

// A click's point in the scene's pixels: the scene pixel that the screen
// pixel shows.
LPARAM PointScene(LPARAM lParam) {
  int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
  x = (int)(((LONGLONG)(2 * x + 1) * g_largeur) / (2 * g_ecran_largeur));
  y = (int)(((LONGLONG)(2 * y + 1) * g_hauteur) / (2 * g_ecran_hauteur));
  return MAKELPARAM(x, y);
}

LONGLONG Microsecondes() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return t.QuadPart / f.QuadPart * 1000000 +
         t.QuadPart % f.QuadPart * 1000000 / f.QuadPart;
}

// Whether a tick is due at this timer message. The next one is due a
// period after this one was, so that a late message does not slow the
// pace; after missed periods it counts from now.
bool TickDu() {
  LONGLONG maintenant = Microsecondes();
  if (g_du == 0)
    g_du = maintenant;
  if (maintenant < g_du - AVANCE_US)
    return false;
  g_du += PERIODE_US;
  if (g_du <= maintenant)
    g_du = maintenant + PERIODE_US;
  return true;
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  switch (message) {
  case WM_TIMER:
    if (!TickDu())
      return 0;
    break;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
    if (g_scene)
      lParam = PointScene(lParam);
    break;
  case WM_DPICHANGED:
    ChangeDpi(hwnd, LOWORD(wParam), (const RECT *)lParam);
    return 0;
  }
  return g_programme(hwnd, message, wParam, lParam);
}

} // namespace

HDC DcScene(HWND hwnd) {
  if (!g_scene)
    return GetDC(hwnd);
  // Contexts given out together each start fresh and give back the one
  // before them as it was.
  SaveDC(g_scene);
  Defauts(g_scene);
  g_donnes++;
  return g_scene;
}

void RendDcScene(HWND hwnd, HDC dc) {
  if (dc != g_scene) {
    ReleaseDC(hwnd, dc);
    return;
  }
  RestoreDC(g_scene, -1);
  if (--g_donnes == 0) {
    HDC ecran = GetDC(hwnd);
    Montre(ecran);
    ReleaseDC(hwnd, ecran);
  }
}

HDC DebutPeinture(HWND hwnd, PAINTSTRUCT *ps) {
  HDC ecran = BeginPaint(hwnd, ps);
  if (!g_scene)
    return ecran;
  // The scene pixels shown in the area to paint, cleared as the window's
  // were.
  const RECT &a = ps->rcPaint;
  RECT r = {(LONG)((LONGLONG)a.left * g_largeur / g_ecran_largeur),
            (LONG)((LONGLONG)a.top * g_hauteur / g_ecran_hauteur),
            (LONG)(((LONGLONG)a.right * g_largeur + g_ecran_largeur - 1) /
                   g_ecran_largeur),
            (LONG)(((LONGLONG)a.bottom * g_hauteur + g_ecran_hauteur - 1) /
                   g_ecran_hauteur)};
  HDC dc = DcScene(hwnd);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  FillRect(dc, &r, (HBRUSH)GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND));
  return dc;
}

void FinPeinture(HWND hwnd, const PAINTSTRUCT *ps) {
  if (g_scene) {
    RestoreDC(g_scene, -1);
    g_donnes--;
    Montre(ps->hdc);
  }
  EndPaint(hwnd, ps);
}

WNDPROC ProcedureFenetre(WNDPROC programme) {
  g_programme = programme;
  return Procedure;
}

void EchelleFenetre(HWND hwnd) {
  // The scene is the client area that the window's size, given in pixels of
  // the display, leaves at 96 DPI.
  RECT fenetre;
  GetWindowRect(hwnd, &fenetre);
  SIZE cadre = Cadre(hwnd, DPI_SCENE);
  g_largeur = fenetre.right - fenetre.left - cadre.cx;
  g_hauteur = fenetre.bottom - fenetre.top - cadre.cy;
  int dpi = Dpi(hwnd);
  if (dpi == DPI_SCENE)
    return;
  FaitScene(hwnd);
  Dimensionne(hwnd, dpi, fenetre.left, fenetre.top);
}

HICON IconeProgramme(HINSTANCE instance, bool petite) {
  int x = petite ? SM_CXSMICON : SM_CXICON,
      y = petite ? SM_CYSMICON : SM_CYICON;
  return (HICON)LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON,
                           GetSystemMetrics(x), GetSystemMetrics(y),
                           LR_DEFAULTCOLOR);
}
