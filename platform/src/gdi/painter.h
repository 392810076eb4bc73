// The painter: the one way drawing calls write pixels. Every write is
// clipped to the context's rectangles; what it changed goes to the
// surface's damage, as a box per band of 32 rows, unless the damage is
// already the whole surface (a backend that does not read it, or one that
// has not presented yet): then pixels are simply written.
#ifndef PF_GDI_PAINTER_H
#define PF_GDI_PAINTER_H

#include <limits.h>
#include <stdint.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>

#include "gdi/dc.h"

namespace pf {
namespace gdi {

class Painter {
public:
  explicit Painter(Context &c);
  // The box of the last band goes to the damage.
  ~Painter() { finish(); }
  Painter(const Painter &) = delete;
  Painter &operator=(const Painter &) = delete;

  // The box of the clip rectangles.
  Rect bounds() const {
    return Rect{(int)left_, (int)top_, (int)right_, (int)bottom_};
  }

  // Pixels x0 <= x < x1 of row y, in every clip rectangle. A stretch that
  // has the colour already counts as no damage: a figure drawn again where
  // it is (the motor's brake, every tick) costs a present nothing.
  __attribute__((always_inline)) void span(int64_t y, int64_t x0, int64_t x1,
                                           uint32_t pixel) {
    if (y < top_ || y >= bottom_ || x0 >= x1)
      return;
    uint32_t *row = pixels_ + (size_t)y * width_;
    if (nclips_ == 1) { // the one clip rectangle is the bounds
      const int a = (int)std::max(x0, left_);
      const int b = (int)std::min(x1, right_);
      if (a < b)
        write(row, a, b, (int)y, pixel);
      return;
    }
    for (ptrdiff_t i = 0; i < nclips_; i++) {
      const Rect &r = clips_[i];
      if (y < r.top || y >= r.bottom || x1 <= r.left || x0 >= r.right)
        continue;
      write(row, (int)std::max<int64_t>(x0, r.left),
            (int)std::min<int64_t>(x1, r.right), (int)y, pixel);
    }
  }

  // One pixel, by the same rule.
  __attribute__((always_inline)) void put(int64_t x, int64_t y,
                                          uint32_t pixel) {
    if (nclips_ == 1 && !damage_) { // the one clip rectangle is the bounds
      if (x >= left_ && x < right_ && y >= top_ && y < bottom_)
        pixels_[(size_t)y * width_ + (size_t)x] = pixel;
      return;
    }
    for (ptrdiff_t i = 0; i < nclips_; i++) {
      const Rect &r = clips_[i];
      if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
        continue;
      uint32_t &q = pixels_[(size_t)y * width_ + (size_t)x];
      if (damage_ && q != pixel)
        mark((int)x, (int)x + 1, (int)y);
      q = pixel;
      return;
    }
  }

private:
  // Columns a < b of `row`, row y.
  __attribute__((always_inline)) void write(uint32_t *row, int a, int b, int y,
                                            uint32_t pixel) {
    if (damage_) {
      if (same(row, a, b, pixel))
        return;
      mark(a, b, y);
    }
    fill(row + a, b - a, pixel);
  }

  // Whether columns a < b of `row` have the colour already. A changed
  // stretch mostly differs at an end: those first.
  __attribute__((always_inline)) static bool same(const uint32_t *row, int a,
                                                  int b, uint32_t pixel) {
    if (row[a] != pixel || row[b - 1] != pixel)
      return false;
    for (int x = a + 1; x < b - 1; x++)
      if (row[x] != pixel)
        return false;
    return true;
  }

  // n >= 1 pixels. Short rows, the usual case, take a few 4-pixel stores
  // that may overlap; long ones the C library's 32-bit fill (wchar_t is 32
  // bits here).
  __attribute__((always_inline)) static void fill(uint32_t *p, int n,
                                                  uint32_t pixel) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t), "32-bit wchar_t");
    if (n < 4) {
      p[0] = pixel;
      p[n >> 1] = pixel;
      p[n - 1] = pixel;
      return;
    }
    if (n >= 64) {
      wmemset(reinterpret_cast<wchar_t *>(p), (wchar_t)pixel, (size_t)n);
      return;
    }
    const uint32_t four[4] = {pixel, pixel, pixel, pixel};
    for (int i = 0; i + 4 < n; i += 4)
      memcpy(p + i, four, sizeof four);
    memcpy(p + n - 4, four, sizeof four);
  }

  static constexpr int kBandShift = 5; // bands of 32 rows
  static constexpr int kNoBand = INT_MIN;

  // Grows the box of the current band by columns [x0, x1) of row y; a row
  // of another band finishes the box first. A long slanted stroke thus
  // damages a staircase of small boxes rather than the box around it.
  void mark(int x0, int x1, int y) {
    if (y >> kBandShift != band_) {
      finish();
      band_ = y >> kBandShift;
      box_ = Rect{x0, y, x1, y + 1};
      return;
    }
    box_.left = std::min(box_.left, x0);
    box_.right = std::max(box_.right, x1);
    box_.bottom = std::max(box_.bottom, y + 1);
    box_.top = std::min(box_.top, y);
  }
  // The finished band's box goes to the damage, which holds it apart while
  // the next ones join it (a figure upright or short comes out as one).
  void finish();

  // What a span reads, none of it of a 32-bit type, so that the compiler
  // may keep it in registers across pixel writes, which cannot alias it.
  uint32_t *pixels_;
  size_t width_;
  const Rect *clips_;
  ptrdiff_t nclips_;
  int64_t left_, top_, right_, bottom_; // the clip rectangles' box
  RectList *damage_;                    // null: not kept
  int band_;                            // of box_; kNoBand: none
  Rect box_;
};

} // namespace gdi
} // namespace pf

#endif
