// The painter: clipped pixel writes of one drawing call, and the box they
// add to the surface's damage.
#ifndef PF_GDI_PAINTER_H
#define PF_GDI_PAINTER_H

#include <stdint.h>
#include <string.h>
#include <wchar.h>

#include <limits.h>

#include <algorithm>

#include "gdi/dc.h"

namespace pf {
namespace gdi {

// The box of what a drawing call wrote, a band of rows at a time: a long
// slanted stroke damages a staircase of small boxes rather than the whole
// box around it. The box of a finished band is held until the next one is
// finished: where the two join for next to nothing (a figure upright or
// short), they go to the damage as one.
struct Written {
  static constexpr int kBandShift = 5; // bands of 32 rows
  Damage *damage;
  int band = INT_MIN; // of the box being grown; INT_MIN: none
  Rect box;           // being grown
  Rect held;          // the last finished band's box, or empty
  explicit Written(Damage &d) : damage(&d) {}
  inline __attribute__((always_inline)) void add(int x0, int x1, int y) {
    if (y >> kBandShift != band) {
      finish();
      band = y >> kBandShift;
      box = Rect{x0, y, x1, y + 1};
      return;
    }
    box.left = x0 < box.left ? x0 : box.left;
    box.right = x1 > box.right ? x1 : box.right;
    box.top = y < box.top ? y : box.top;
    box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
  }
  void flush() {
    finish();
    damage->add(held);
    held = Rect{};
  }

private:
  void finish() {
    if (band == INT_MIN)
      return;
    band = INT_MIN;
    if (held.empty()) {
      held = box;
      return;
    }
    const Rect both = held.unite(box);
    if (both.area() - held.area() - box.area() + held.intersect(box).area() <=
        Damage::kSlack) {
      held = both;
      return;
    }
    damage->add(held);
    held = box;
  }
};

// Writes pixels for one drawing call: every write is clipped to the
// context's rectangles, and what was written goes to the surface's damage,
// band by band of rows. A row that already has the colour
// written counts as no damage: a figure drawn again where it already is (the
// motor's brake, every tick) then costs a present nothing.
class Painter {
public:
  explicit Painter(Context &c);
  ~Painter();
  Painter(const Painter &) = delete;
  Painter &operator=(const Painter &) = delete;

  const Rect &bounds() const { return bounds_; }
  bool single_clip() const { return nclips_ == 1; }
  // Pixels x0 <= x < x1 of row y, in every clip rectangle.
  void span(int64_t y, int64_t x0, int64_t x1, uint32_t pixel) {
    if (y < bounds_.top || y >= bounds_.bottom || x0 >= x1)
      return;
    uint32_t *row = s_.pixels + (size_t)y * (size_t)s_.width;
    for (int i = 0; i < nclips_; i++) {
      const Rect &r = clips_[i];
      if (y < r.top || y >= r.bottom || x1 <= r.left || x0 >= r.right)
        continue;
      const int a = (int)(x0 > r.left ? x0 : r.left);
      const int b = (int)(x1 < r.right ? x1 : r.right);
      if (unchanged(row + a, b - a, pixel))
        continue;
      fill_row(row + a, b - a, pixel);
      written_.add(a, b, (int)y);
    }
  }
  // One pixel, by the same rule.
  void put(int64_t x, int64_t y, uint32_t pixel) {
    for (int i = 0; i < nclips_; i++) {
      const Rect &r = clips_[i];
      if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
        continue;
      uint32_t &q = s_.pixels[(size_t)y * (size_t)s_.width + (size_t)x];
      if (q != pixel) {
        q = pixel;
        written_.add((int)x, (int)x + 1, (int)y);
      }
      return;
    }
  }

private:
  friend class RowWriter;
  // n >= 1 pixels. Short rows, the usual case, take a few stores that may
  // overlap: 1 to 3 pixels as the first, middle and last; up to 16 as two
  // or four 4-pixel stores from both ends. Long rows go through the C
  // library's 32-bit fill (wchar_t is 32 bits here). A loop of 4-pixel
  // stores instead costs the generator's views a tenth to a sixth more
  // instructions, a plain loop of pixels twice the time.
  static inline __attribute__((always_inline)) void fill_row(uint32_t *p, int n,
                                                             uint32_t pixel) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t), "32-bit wchar_t");
    if (n < 4) {
      p[0] = pixel;
      p[n >> 1] = pixel;
      p[n - 1] = pixel;
      return;
    }
    const uint32_t four[4] = {pixel, pixel, pixel, pixel};
    if (n <= 8) {
      memcpy(p, four, sizeof four);
      memcpy(p + n - 4, four, sizeof four);
      return;
    }
    if (n <= 16) {
      memcpy(p, four, sizeof four);
      memcpy(p + 4, four, sizeof four);
      memcpy(p + n - 8, four, sizeof four);
      memcpy(p + n - 4, four, sizeof four);
      return;
    }
    if (n >= 64) {
      wmemset(reinterpret_cast<wchar_t *>(p), (wchar_t)pixel, (size_t)n);
      return;
    }
    // 17 to 63: 16 at a time, then the last 16 from the end, overlapping.
    for (int i = 0; i + 16 <= n; i += 16) {
      memcpy(p + i, four, sizeof four);
      memcpy(p + i + 4, four, sizeof four);
      memcpy(p + i + 8, four, sizeof four);
      memcpy(p + i + 12, four, sizeof four);
    }
    memcpy(p + n - 16, four, sizeof four);
    memcpy(p + n - 12, four, sizeof four);
    memcpy(p + n - 8, four, sizeof four);
    memcpy(p + n - 4, four, sizeof four);
  }
  // Whether n >= 1 pixels all have the colour already: a few loads, which
  // may overlap.
  static bool unchanged(const uint32_t *p, int n, uint32_t pixel) {
    if (n < 4)
      return ((p[0] ^ pixel) | (p[n >> 1] ^ pixel) | (p[n - 1] ^ pixel)) == 0;
    const uint64_t two = (uint64_t)pixel << 32 | pixel;
    uint64_t w[4];
    if (n <= 8) {
      memcpy(w, p, 16);
      memcpy(w + 2, p + n - 4, 16);
      return ((w[0] ^ two) | (w[1] ^ two) | (w[2] ^ two) | (w[3] ^ two)) == 0;
    }
    for (int i = 0; i + 4 <= n; i += 4) {
      memcpy(w, p + i, 16);
      if ((w[0] ^ two) | (w[1] ^ two))
        return false;
    }
    memcpy(w, p + n - 4, 16);
    return ((w[0] ^ two) | (w[1] ^ two)) == 0;
  }
  Surface &s_;
  const Rect *clips_;
  int nclips_;
  Rect bounds_;
  Written written_;
};

// Rows of one drawing call, one after another, for a painter with a single
// clip rectangle: the same pixels and damage as span() on each row, with
// the clip and the written box held in locals (the pixel stores could
// otherwise alias the painter's fields and force them back to memory on
// every row). The box of the last band goes to the damage at the end.
class RowWriter {
public:
  RowWriter(Painter &p, uint32_t pixel)
      : p_(p), pixels_(p.s_.pixels), width_((size_t)p.s_.width),
        left_(p.bounds_.left), right_(p.bounds_.right), pixel_(pixel),
        written_(p.s_.damage) {}
  ~RowWriter() { written_.flush(); }
  RowWriter(const RowWriter &) = delete;
  RowWriter &operator=(const RowWriter &) = delete;

  // Rows y <= row < end, inside the clip rectangle's rows: next(row, lo,
  // hi) gives each row's columns lo <= x < hi, empty when lo >= hi.
  // `inside` tells that every column next() can give lies within the clip
  // rectangle's, so that rows need no clipping.
  template <class Next>
  inline __attribute__((always_inline)) void run(int64_t y, int64_t end,
                                                 bool inside, Next &&next) {
    if (inside)
      loop<false>(y, end, next);
    else
      loop<true>(y, end, next);
  }

  // Pixels lo <= x < hi of row y (a row inside the clip rectangle's) in
  // `pixel`, whatever the writer's own. Unlike Painter::span, rows that
  // have the colour already are written again and count: the long rows of
  // an ellipse drawn where it is take longer to check than to write.
  inline __attribute__((always_inline)) void span(int64_t y, int64_t lo,
                                                  int64_t hi, uint32_t pixel) {
    int a, z;
    if (!clip_cols<true>(lo, hi, left_, right_, a, z))
      return;
    Painter::fill_row(pixels_ + (size_t)y * width_ + a, z - a, pixel);
    written_.add(a, z, (int)y);
  }
  // One pixel inside the clip rectangle.
  inline __attribute__((always_inline)) void put(int64_t x, int64_t y) {
    const int xi = (int)x, yi = (int)y;
    uint32_t &q = pixels_[(size_t)y * width_ + (size_t)x];
    if (q == pixel_)
      return;
    q = pixel_;
    written_.add(xi, xi + 1, yi);
  }

private:
  // The loop itself. Everything it needs is copied to locals first, whose
  // address is never taken: they stay in registers across the pixel
  // stores.
  // Columns [a, z) of a row of [lo, hi) inside the clip; false when none.
  template <bool Clip>
  static inline __attribute__((always_inline)) bool
  clip_cols(int64_t lo, int64_t hi, int64_t left, int64_t right, int &a,
            int &z) {
    if (lo >= hi)
      return false;
    if (Clip) {
      if (hi <= left || lo >= right)
        return false;
      // Now lo < right and hi > left: each end clamps to the clip's
      // columns with a safe cast, and a < z.
      a = (int)(lo > left ? lo : left);
      z = (int)(hi < right ? hi : right);
    } else {
      a = (int)lo;
      z = (int)hi;
    }
    return true;
  }

  template <bool Clip, class Next>
  inline __attribute__((always_inline)) void loop(int64_t y, int64_t end,
                                                  Next &next) {
    if (y >= end)
      return;
    uint32_t *row = pixels_ + (size_t)y * width_;
    const size_t width = width_;
    const int64_t left = left_, right = right_;
    const uint32_t pixel = pixel_;
    Written w = written_;
    for (; y < end; y++, row += width) {
      int64_t lo, hi;
      next(y, lo, hi);
      int a, z;
      if (!clip_cols<Clip>(lo, hi, left, right, a, z))
        continue;
      if (Painter::unchanged(row + a, z - a, pixel))
        continue;
      Painter::fill_row(row + a, z - a, pixel);
      w.add(a, z, (int)y);
    }
    written_ = w;
  }

  Painter &p_;
  uint32_t *const pixels_;
  const size_t width_;
  const int left_, right_;
  const uint32_t pixel_;
  Written written_;
};

// The same for any painter: span() on each row, through every rectangle.
class SpanWriter {
public:
  SpanWriter(Painter &p, uint32_t pixel) : p_(p), pixel_(pixel) {}
  template <class Next>
  void run(int64_t y, int64_t end, bool /*inside*/, Next &&next) {
    for (; y < end; y++) {
      int64_t lo, hi;
      next(y, lo, hi);
      p_.span(y, lo, hi, pixel_);
    }
  }

private:
  Painter &p_;
  const uint32_t pixel_;
};

} // namespace gdi
} // namespace pf

#endif
