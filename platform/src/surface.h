// The window's framebuffer: the pixels that GDI draws into and that a
// backend presents. Shared between the GDI and USER halves of the layer.
#ifndef PF_SURFACE_H
#define PF_SURFACE_H

#include <stdint.h>

#include <windows.h>

namespace pf {

// An integer rectangle, left/top inclusive, right/bottom exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// Pixels are 0x00RRGGBB, row after row, no padding (stride == width).
struct Surface {
  uint32_t *pixels = nullptr;
  int width = 0;
  int height = 0;
  // Bounding box of everything written since the backend last presented;
  // GDI grows it, the backend reads and clears it.
  Rect dirty;
  // Optional, for a backend that sends only what changed: the columns
  // row_lo[y] <= x < row_hi[y] written in each row since the last present,
  // for rows y < row_height. Set up and cleared by the backend; null when
  // it does not keep them.
  int *row_lo = nullptr;
  int *row_hi = nullptr;
  int row_height = 0;
};

// Grow `dirty` to cover r (r already clipped to the surface), without the
// rows: for GDI, which widens each row it writes itself.
inline void surface_damage_box(Surface &s, const Rect &r) {
  if (r.empty())
    return;
  if (s.dirty.empty()) {
    s.dirty = r;
    return;
  }
  if (r.left < s.dirty.left) s.dirty.left = r.left;
  if (r.top < s.dirty.top) s.dirty.top = r.top;
  if (r.right > s.dirty.right) s.dirty.right = r.right;
  if (r.bottom > s.dirty.bottom) s.dirty.bottom = r.bottom;
}

// Grow `dirty`, and each row's columns where they are kept, to cover r.
inline void surface_damage(Surface &s, const Rect &r) {
  if (r.empty())
    return;
  surface_damage_box(s, r);
  if (!s.row_lo)
    return;
  for (int y = r.top; y < r.bottom && y < s.row_height; y++) {
    if (r.left < s.row_lo[y]) s.row_lo[y] = r.left;
    if (r.right > s.row_hi[y]) s.row_hi[y] = r.right;
  }
}

inline uint32_t colorref_to_pixel(COLORREF c) {
  return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 |
         (uint32_t)GetBValue(c);
}
inline COLORREF pixel_to_colorref(uint32_t p) {
  return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}

// ---- Implemented by the GDI half (gdi/*.cpp), called by USER ----

// A fresh device context on `surface` with the default attributes (one-pixel
// black pen, white brush, black text on an opaque white background, the
// default font). Drawing is clipped to the union of the `nclip` rectangles,
// which must lie inside the surface; nclip == 0 means the whole surface.
HDC dc_open(HWND hwnd, Surface *surface, const Rect *clip, int nclip);
// Gives the context back; the handle is invalid afterwards.
void dc_close(HDC dc);
// The window a context was opened for, or null for an invalid handle.
HWND dc_window(HDC dc);

} // namespace pf

#endif
