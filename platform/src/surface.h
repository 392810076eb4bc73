// The window's framebuffer: the pixels that GDI draws into and that a
// backend presents. Shared between the GDI and USER halves of the layer.
#ifndef PF_SURFACE_H
#define PF_SURFACE_H

#include <stdint.h>

#include <windows.h>

#include "damage.h"

namespace pf {

// Pixels are 0x00RRGGBB, row after row, no padding (stride == width).
struct Surface {
  uint32_t *pixels = nullptr;
  int width = 0;
  int height = 0;
  // What was written since the backend last presented: GDI and USER add to
  // it, the backend reads and clears it.
  Damage damage;
};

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
