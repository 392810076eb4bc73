// A surface of our own with a device context on it, for the GDI tests: no
// window, no backend.
#ifndef TESTS_PLATFORM_GDI_CANVAS_H
#define TESTS_PLATFORM_GDI_CANVAS_H

#include <stdint.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include <windows.h>

#include "client_area.h"
#include "gdi/gdi.h"
#include "surface.h"

// 0x00RRGGBB, as the surface stores pixels.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr uint32_t kBackground = 0x00C8C8; // the programs' (0,200,200)

struct Canvas {
  pf::Surface surface;
  std::vector<uint32_t> &pixels = surface.pixels;
  HDC dc = nullptr;

  Canvas(int width, int height, uint32_t fill = kBackground,
         std::vector<pf::Rect> clip = {}) {
    pixels.assign((size_t)width * height, fill);
    surface.width = width;
    surface.height = height;
    dc = pf::dc_open(nullptr, &surface, clip.empty() ? nullptr : clip.data(),
                     (int)clip.size());
  }
  ~Canvas() { pf::dc_close(dc); }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  int width() const { return surface.width; }
  int height() const { return surface.height; }
  uint32_t at(int x, int y) const {
    return pixels[(size_t)y * surface.width + x];
  }
  void clear(uint32_t fill = kBackground) {
    std::fill(pixels.begin(), pixels.end(), fill);
    surface.damage.clear();
  }
  // The pixels of a given colour, as (x, y) pairs.
  std::set<std::pair<int, int>> of(uint32_t colour) const {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < height(); y++)
      for (int x = 0; x < width(); x++)
        if (at(x, y) == colour)
          s.insert({x, y});
    return s;
  }
  // Bounding box of the pixels of a colour (empty Rect when there are none).
  pf::Rect box_of(uint32_t colour) const {
    pf::Rect r{width(), height(), -1, -1};
    for (int y = 0; y < height(); y++)
      for (int x = 0; x < width(); x++)
        if (at(x, y) == colour) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r.empty() ? pf::Rect() : r;
  }
  // Bounding box of the pixels that differ from `fill`.
  pf::Rect changed(uint32_t fill = kBackground) const {
    pf::Rect r{width(), height(), -1, -1};
    for (int y = 0; y < height(); y++)
      for (int x = 0; x < width(); x++)
        if (at(x, y) != fill) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r.empty() ? pf::Rect() : r;
  }
  // Columns of one row that have a colour, as a sorted list.
  std::vector<int> row_of(int y, uint32_t colour) const {
    std::vector<int> v;
    for (int x = 0; x < width(); x++)
      if (at(x, y) == colour)
        v.push_back(x);
    return v;
  }
};

namespace pf {
inline void PrintTo(const Rect &r, std::ostream *os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom
      << ")";
}
} // namespace pf

// COLORREF of a surface pixel value, for pens and brushes.
inline COLORREF ref(uint32_t pixel) { return pf::pixel_to_colorref(pixel); }

// Strokes (x0, y0)-(x1, y1) with a fresh pen of the given width and colour.
inline void stroke(HDC dc, int width, uint32_t colour, int x0, int y0, int x1,
                   int y1) {
  HPEN pen = CreatePen(PS_SOLID, width, ref(colour));
  HGDIOBJ old = SelectObject(dc, pen);
  POINT pts[2] = {{x0, y0}, {x1, y1}};
  Polyline(dc, pts, 2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

#endif
