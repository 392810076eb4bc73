/* The subset of Win32 USER and GDI that the two animations call, for the
   layer's platforms; Windows builds use the system's header. Types have the
   sizes of the Windows data model (LONG and DWORD 32 bits, WPARAM and
   LPARAM pointer sized), so that both compute the same values. */
#ifndef PF_WINDOWS_H
#define PF_WINDOWS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Calling conventions: no meaning outside Windows ---- */
#define WINAPI
#define CALLBACK

/* ---- Basic types ---- */
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
/* A fixed 32 bits, because plain long is 64 bits wide on many 64-bit systems and would change the
   size of POINT and RECT and where overflow happens. */
typedef int32_t LONG;
typedef unsigned int UINT;
typedef short SHORT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef void *LPVOID;

#define TRUE 1
#define FALSE 0

/* Handles are pointers to distinct incomplete types, so that a pen cannot be
   passed where a window is expected. GDI objects all convert to HGDIOBJ. */
#define PF_DECLARE_HANDLE(name)                                                \
  struct name##__;                                                             \
  typedef struct name##__ *name
PF_DECLARE_HANDLE(HWND);
PF_DECLARE_HANDLE(HINSTANCE);
PF_DECLARE_HANDLE(HDC);
PF_DECLARE_HANDLE(HPEN);
PF_DECLARE_HANDLE(HBRUSH);
PF_DECLARE_HANDLE(HRGN);
PF_DECLARE_HANDLE(HICON);
PF_DECLARE_HANDLE(HMENU);
#undef PF_DECLARE_HANDLE
typedef HICON HCURSOR;
/* Being void *, it takes a pen or a brush without a cast, but in C++ the way back, as from
   SelectObject to HPEN, needs one. */
typedef void *HGDIOBJ;

/* ---- Geometry ---- */
typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;

/* By Win32 convention right and bottom lie just outside the area, so the width is right - left
   with no + 1. */
typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *LPRECT;

/* ---- Colours: COLORREF is 0x00BBGGRR ---- */
#define RGB(r, g, b)                                                           \
  ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) |                         \
              (((DWORD)(BYTE)(b)) << 16)))
/* The casts do the masking: RGB(0, 200, 255) is 0x00FFC800; its low byte gives red 0, the WORD cut
   0xC800 shifted by 8 gives green 200, and the shift by 16 gives blue 255. */
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
/* The top byte is set, which RGB() leaves at zero, so this value cannot be mistaken for a colour
   built by RGB(). */
#define CLR_INVALID 0xFFFFFFFF

/* ---- Word packing ---- */
#define LOWORD(l) ((WORD)(((DWORD)(l)) & 0xffff))
/* The DWORD cast first drops the upper half of a 64-bit parameter. The result is unsigned: a
   packed -1 reads back as 65535 unless the caller casts it to SHORT. */
#define HIWORD(l) ((WORD)((((DWORD)(l)) >> 16) & 0xffff))
/* Each half is cut to 16 bits before packing, so a negative low half cannot spill into the high
   one. MAKELPARAM(300, 200) is 0x00C8012C, from which LOWORD gives 300 and HIWORD 200. */
#define MAKELPARAM(l, h)                                                       \
  ((LPARAM)(DWORD)(((WORD)(l)) | ((DWORD)((WORD)(h))) << 16))
/* The pointer is only a carrier for a number below 65536; reading through it as a string would be
   invalid. */
#define MAKEINTRESOURCEA(i) ((LPSTR)((UINT_PTR)((WORD)(i))))

/* ---- Messages ---- */
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_KEYDOWN 0x0100
#define WM_TIMER 0x0113
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

/* ---- Window classes and windows ---- */
typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK *TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

typedef struct tagWNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA;

/* Two bits together, so a test for a caption has to compare (style & WS_CAPTION) with WS_CAPTION,
   not just with zero. */
#define WS_CAPTION 0x00C00000L
#define WS_THICKFRAME 0x00040000L
/* A caption, a sizing frame, the system menu, the minimise and maximise
   boxes. */
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_EX_CLIENTEDGE 0x00000200L
/* The smallest int, INT_MIN, which no sensible position or size would equal. The constant itself
   is unsigned, hence the cast. */
#define CW_USEDEFAULT ((int)0x80000000)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10

/* The same number as IDC_ARROW: the function it is passed to, LoadIconA or LoadCursorA, decides
   which set it is looked up in. */
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

#define MB_OK 0x00000000L
/* The icon choices are values of one field, not separate flags: 0x30 and 0x40 must be compared
   after masking with 0xF0, and not combined. */
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x00000040L
#define MB_SYSTEMMODAL 0x00001000L
#define IDOK 1

/* ---- Keys: virtual-key codes ('0'..'9' and 'A'..'Z' are their own) ---- */
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_NUMPAD0 0x60
#define VK_F1 0x70

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA *lpwcx);
HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName,
                            LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent,
                            HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
BOOL WINAPI DestroyWindow(HWND hWnd);
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
BOOL WINAPI UpdateWindow(HWND hWnd);
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT *lpRect, BOOL bErase);
/* Returns 0 for WM_QUIT, which ends the usual loop, and -1 on error in Win32, so a loop should
   test for > 0 rather than for non-zero. */
BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin,
                        UINT wMsgFilterMax);
BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI TranslateMessage(const MSG *lpMsg);
LRESULT WINAPI DispatchMessageA(const MSG *lpMsg);
LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam,
                              LPARAM lParam);
void WINAPI PostQuitMessage(int nExitCode);
/* uElapse is in milliseconds, but the period has a floor of kTickMicros: asking for 10 ms gives
   15.625 ms, that is 64 messages a second. */
UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse,
                         TIMERPROC lpTimerFunc);
BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);
int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString);
/* The top bit means the key is down, which makes the SHORT negative: test for < 0, since the
   lowest bit is the toggle state. */
SHORT WINAPI GetKeyState(int nVirtKey);

/* ---- Device contexts ---- */
typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
} PAINTSTRUCT, *LPPAINTSTRUCT;

HDC WINAPI GetDC(HWND hWnd);
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
/* Pairs with EndPaint, as GetDC does with ReleaseDC. In Win32 it also validates the update area; a
   WM_PAINT handler that skips it is sent the message again and again. */
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint);

/* ---- GDI objects and drawing ---- */
#define PS_SOLID 0
#define ALTERNATE 1
#define WINDING 2
#define TRANSPARENT 1
#define OPAQUE 2

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
/* Returns the object it replaces. Keep that and select it back before deleting the new one, as an
   object still selected in a device context must not be deleted. */
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
int WINAPI SaveDC(HDC hdc);
BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
BOOL WINAPI DeleteObject(HGDIOBJ ho);

BOOL WINAPI Polyline(HDC hdc, const POINT *apt, int cpt);
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
/* Draws from the current position, set by MoveToEx, and moves it to (x, y); the end pixel itself
   is left out, so joined segments do not draw it twice. */
BOOL WINAPI LineTo(HDC hdc, int x, int y);
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
int WINAPI FillRect(HDC hDC, const RECT *lprc, HBRUSH hbr);

/* The caller owns the region: FillRgn leaves it alive, so it needs a DeleteObject of its own. */
HRGN WINAPI CreatePolygonRgn(const POINT *pptl, int cPoint, int iMode);
BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
int WINAPI SetBkMode(HDC hdc, int mode);
/* The length c is in bytes, and in Latin-1 one byte is one character; no terminating zero is
   needed. */
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);

/* Colours here are 0x00BBGGRR while the surface holds 0x00RRGGBB, so red and blue change places
   between the two. */
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);

/* ---- Entry point, defined by the program ---- */
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance,
                   LPSTR lpCmdLine, int nShowCmd);

#ifdef __cplusplus
}
#endif

#endif /* PF_WINDOWS_H */
