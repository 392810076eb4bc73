// The window shell: registers the class, creates the main window and runs
// the message loop until the quit message.
#include "fenetre.h"

#include "ecran.h"
#include "palette.h"

char g_szClassName[16] = "MyWindowClass";
HINSTANCE g_hInst = NULL;

ATOM EnregistreClasse(WNDPROC wndproc) {
  WNDCLASSEXA wc;
  // The record's real size: the literal 48 holds only for 32-bit builds, and
  // a 64-bit Windows refuses the registration with it.
  wc.cbSize = sizeof(WNDCLASSEXA);
  wc.style = 0;
  wc.lpfnWndProc = ProcedureFenetre(wndproc);
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = g_hInst;
  wc.hIcon = IconeProgramme(g_hInst, false);
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  wc.hbrBackground = background_brush;
  wc.lpszMenuName = NULL;
  wc.lpszClassName = g_szClassName;
  wc.hIconSm = IconeProgramme(g_hInst, true);
  return RegisterClassExA(&wc);
}

HWND CreeFenetre(const char *titre) {
  HWND hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, g_szClassName, titre,
                              WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              800, 600, NULL, NULL, g_hInst, NULL);
  if (hwnd)
    EchelleFenetre(hwnd);
  return hwnd;
}

int FenetrePrincipale(HINSTANCE hInstance, int nCmdShow, const char *titre,
                      WNDPROC wndproc) {
  HWND hwnd;
  MSG msg;

  g_hInst = hInstance;
  if (!EnregistreClasse(wndproc)) {
    MessageBoxA(NULL, "Window Registration Failed!", "Error!",
                MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    return 1; // a failed start must not look like a clean exit
  }
  hwnd = CreeFenetre(titre);
  if (hwnd == NULL) {
    MessageBoxA(NULL, "Window Creation Failed!", "Error!",
                MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    return 1;
  }
  ShowWindow(hwnd, nCmdShow);
  UpdateWindow(hwnd);

  while (GetMessageA(&msg, NULL, 0, 0) != 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return (int)msg.wParam;
}
