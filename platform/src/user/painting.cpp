// Painting (BeginPaint/EndPaint, UpdateWindow) and its update region,
// window device contexts, and the resize that keeps the framebuffer's
// pixels.
#include <algorithm>

#include "user.h"

namespace pf {

void invalidate(Window &w, const Rect &r, bool erase) {
  Rect clipped = r.intersect(w.surface.whole());
  if (clipped.empty())
    return;
  w.update.add(clipped);
  if (erase)
    w.erase = true;
}

void resize_client(Window &w, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  int old_w = w.surface.width, old_h = w.surface.height;
  if (width == old_w && height == old_h)
    return;
  std::vector<uint32_t> pixels;
  if (!assign_pixels(pixels, (size_t)width * height))
    return; // no memory for that size: the window keeps its old one
  int keep_w = std::min(width, old_w), keep_h = std::min(height, old_h);
  for (int y = 0; y < keep_h; y++)
    std::copy_n(w.surface.pixels.data() + (size_t)y * old_w, keep_w,
                pixels.data() + (size_t)y * width);
  w.surface.pixels.swap(pixels);
  w.surface.width = width;
  w.surface.height = height;
  // The backend shows a new window surface: present all of it again.
  w.surface.damage_all();

  w.update.clip(w.surface.whole());
  if (w.update.empty())
    w.erase = false;
  // Newly exposed: the strip right of the old width (as tall as the old
  // height), then the strip below the old height (full new width).
  invalidate(w, Rect{old_w, 0, width, keep_h}, true);
  invalidate(w, Rect{0, old_h, width, height}, true);

  w.proc(window_handle(&w), WM_SIZE, 0, MAKELPARAM(width, height));
}

} // namespace pf

using namespace pf;

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase) {
  // A null window stands for every window: here the one there is.
  Window *w = hwnd ? window_from(hwnd) : g_window;
  if (!w)
    return FALSE;
  Rect r = rect ? Rect{rect->left, rect->top, rect->right, rect->bottom}
                : w->surface.whole();
  invalidate(*w, r, erase != FALSE);
  return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window *w = window_from(hwnd);
  if (!w)
    return FALSE;
  if (!w->update.empty())
    w->proc(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window *w = window_from(hwnd);
  if (!w || !ps)
    return nullptr;
  // Take the region and validate it before anything is drawn, so that
  // whatever the paint invalidates again comes as a new WM_PAINT.
  w->paint_clip.assign(w->update.begin(), w->update.end());
  bool erase = w->erase;
  Rect bounds = w->update.bounds();
  w->update.clear();
  w->erase = false;
  if (w->paint_clip.empty())
    w->paint_clip.push_back(Rect{}); // nothing to paint: clip everything
  HDC dc = dc_open(hwnd, &w->surface, w->paint_clip.data(),
                   (int)w->paint_clip.size());
  BOOL erased = FALSE;
  if (erase)
    erased = SendMessageA(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0) != 0;
  *ps = PAINTSTRUCT{dc, erase && !erased,
                    RECT{bounds.left, bounds.top, bounds.right, bounds.bottom},
                    FALSE, FALSE};
  return dc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT *ps) {
  if (!ps || !ps->hdc)
    return FALSE;
  dc_close(ps->hdc);
  return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
  Window *w = window_from(hwnd);
  if (!w)
    return nullptr;
  return dc_open(hwnd, &w->surface, nullptr, 0);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
  if (!dc || !dc_window(dc))
    return 0;
  dc_close(dc);
  return 1;
}
