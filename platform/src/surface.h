// The window's framebuffer: the pixels that GDI draws into and that a
// backend presents, with what was drawn since the last present.
#ifndef PF_SURFACE_H
#define PF_SURFACE_H

#include <stdint.h>

#include <vector>

#include <windows.h>

#include "rect_list.h"

namespace pf {

// Pixels are 0x00RRGGBB, row after row, no padding (stride == width).
struct Surface {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  // What was written since the backend last presented: GDI and USER add to
  // it, the backend reads and clears it. While it is the whole surface
  // (until a backend that reads it clears it), drawing adds nothing.
  RectList damage;

  Rect whole() const { return Rect{0, 0, width, height}; }
  void damage_all() {
    damage.clear();
    damage.add(whole());
  }
};

inline uint32_t colorref_to_pixel(COLORREF c) {
  return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 |
         (uint32_t)GetBValue(c);
}
inline COLORREF pixel_to_colorref(uint32_t p) {
  return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}

} // namespace pf

#endif
