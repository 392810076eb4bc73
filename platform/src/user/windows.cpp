// The window: its class, creation with its frame metrics, showing, the
// title, the client rectangle, destruction; the stock icon and cursor.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include <pf/input.h>

#include "user.h"

namespace pf {

Window *g_window = nullptr;

const uint32_t *window_pixels(int *width, int *height) {
  const Surface *s = g_window ? &g_window->surface : nullptr;
  if (width)
    *width = s ? s->width : 0;
  if (height)
    *height = s ? s->height : 0;
  return s ? s->pixels.data() : nullptr;
}

namespace {

struct WindowClass {
  std::string name;
  WNDPROC proc;
  HBRUSH background;
};

std::vector<WindowClass> g_classes;

const WindowClass *find_class(const char *name) {
  for (const WindowClass &c : g_classes)
    if (name && c.name == name)
      return &c;
  return nullptr;
}

// The layer has no resources of its own: the system's stock icon and arrow
// cursor are stand-in handles that nothing dereferences.
struct StockIcon {
  int unused;
} g_application_icon, g_arrow_cursor;

// Frame metrics of a current desktop: a sizing frame of 8 pixels each side
// (border and padding), a 23-pixel caption, a 2-pixel sunken client edge.
// The programs' windows all have a sizing frame and a caption.
constexpr int kSizingFrame = 8;
constexpr int kCaption = 23;
constexpr int kClientEdge = 2;

void client_size(DWORD style, DWORD exstyle, int outer_w, int outer_h, int *w,
                 int *h) {
  int side = style & WS_THICKFRAME ? kSizingFrame : 0;
  if (exstyle & WS_EX_CLIENTEDGE)
    side += kClientEdge;
  int top = (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
  *w = std::max(outer_w - 2 * side, 0);
  *h = std::max(outer_h - 2 * side - top, 0);
}

} // namespace
} // namespace pf

using namespace pf;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA *wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpfnWndProc ||
      !wc->lpszClassName || !wc->lpszClassName[0] ||
      find_class(wc->lpszClassName))
    return 0;
  g_classes.push_back({wc->lpszClassName, wc->lpfnWndProc, wc->hbrBackground});
  // Atoms of registered classes start at 0xC000.
  return (ATOM)(0xC000 + g_classes.size() - 1);
}

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
  if (name != IDI_APPLICATION)
    return nullptr;
  return reinterpret_cast<HICON>(&g_application_icon);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
  if (name != IDC_ARROW)
    return nullptr;
  return reinterpret_cast<HCURSOR>(&g_arrow_cursor);
}

HWND WINAPI CreateWindowExA(DWORD exstyle, LPCSTR class_name, LPCSTR title,
                            DWORD style, int, int, int width, int height, HWND,
                            HMENU, HINSTANCE, LPVOID) {
  const WindowClass *wc = find_class(class_name);
  if (!wc || g_window)
    return nullptr;
  // Without a size of their own, windows get the one the programs ask for.
  if (width == CW_USEDEFAULT)
    width = 800;
  if (height == CW_USEDEFAULT)
    height = 600;
  int cw, ch;
  client_size(style, exstyle, width, height, &cw, &ch);
  Window *w = new (std::nothrow) Window;
  if (!w)
    return nullptr;
  if (!assign_pixels(w->surface.pixels, (size_t)cw * ch)) {
    delete w;
    return nullptr;
  }
  drop_pushed();
  if (!backend_open(title ? title : "", cw, ch)) {
    delete w;
    return nullptr;
  }
  w->proc = wc->proc;
  w->background = wc->background;
  w->surface.width = cw;
  w->surface.height = ch;
  g_window = w;
  invalidate(*w, Rect{0, 0, cw, ch}, true);

  HWND hwnd = window_handle(w);
  if (w->proc(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window *w = window_from(hwnd);
  if (!w)
    return FALSE;
  w->proc(hwnd, WM_DESTROY, 0, 0);
  w->timers.clear();
  backend_close();
  drop_pushed();
  g_window = nullptr;
  delete w;
  return TRUE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  Window *w = window_from(hwnd);
  if (!w)
    return FALSE;
  BOOL was_visible = w->visible;
  bool visible = cmd != SW_HIDE;
  if (visible != w->visible) {
    w->visible = visible;
    backend_show(visible);
    if (visible)
      w->surface.damage_all();
  }
  return was_visible;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  Window *w = window_from(hwnd);
  if (!w || !rect)
    return FALSE;
  *rect = RECT{0, 0, w->surface.width, w->surface.height};
  return TRUE;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!window_from(hwnd))
    return FALSE;
  backend_set_title(text ? text : "");
  return TRUE;
}
