// Internals of the GDI half: the object table, device contexts, the painter
// that clips and records what a call writes, and the rasterisers.
#ifndef PF_GDI_GDI_H
#define PF_GDI_GDI_H

#include <stdint.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include <pf/testing.h>
#include <windows.h>

#include "surface.h"

namespace pf {
namespace gdi {

// ---- Handles ----
//
// A handle is not a pointer: it packs a kind tag, a slot index and the
// slot's generation, so that a stale, foreign or made-up value is recognised
// and ignored instead of being dereferenced.
enum class Kind : uint8_t { None = 0, Pen = 1, Brush = 2, Region = 3, Dc = 4 };

// Inline: every drawing call unpacks one or more handles.
constexpr unsigned kTagBits = 4;
constexpr unsigned kIndexBits = sizeof(uintptr_t) >= 8 ? 28 : 16;
constexpr uintptr_t kTagMask = (uintptr_t(1) << kTagBits) - 1;
constexpr uintptr_t kIndexMask = (uintptr_t(1) << kIndexBits) - 1;
constexpr unsigned kGenShift = kTagBits + kIndexBits;
constexpr uintptr_t kGenMask =
    (uintptr_t(1) << (8 * sizeof(uintptr_t) - kGenShift)) - 1;

inline uintptr_t handle_make(Kind kind, uint32_t index, uint32_t gen) {
  return ((uintptr_t)gen & kGenMask) << kGenShift |
         ((uintptr_t)index & kIndexMask) << kTagBits | (uintptr_t)kind;
}
// Unpacks `h` if its tag is `kind`; the caller still checks the slot.
inline bool handle_split(const void *h, Kind kind, uint32_t *index,
                         uint32_t *gen) {
  uintptr_t v = (uintptr_t)h;
  if ((v & kTagMask) != (uintptr_t)kind)
    return false;
  *index = (uint32_t)((v >> kTagBits) & kIndexMask);
  *gen = (uint32_t)((v >> kGenShift) & kGenMask);
  return true;
}
// Whether a slot of generation `slot_gen` is the one a handle names.
inline bool handle_current(uint32_t slot_gen, uint32_t handle_gen) {
  return ((uintptr_t)slot_gen & kGenMask) == handle_gen;
}

// ---- Pens, brushes, regions ----
struct Object {
  Kind kind = Kind::None;
  bool stock = false;        // default objects: never deleted, never counted
  uint32_t gen = 1;          // bumped when the slot is freed
  int selected = 0;          // contexts that hold it right now
  COLORREF colour = 0;       // pens and brushes
  int width = 0;             // pens, as created
  std::vector<POINT> points; // regions: the polygon, capacity kept on reuse
  int mode = ALTERNATE;      // regions: fill rule
};

// The object table's slots, kept up to date by the table as it grows, so
// that the lookup every drawing call makes is inlined.
extern Object *object_slots;
extern uint32_t object_count;

// The live object behind `h` if it is of `kind` (Kind::None: any kind).
inline Object *object_get(const void *h, Kind kind) {
  const Kind tag = (Kind)((uintptr_t)h & kTagMask);
  if (kind == Kind::None) {
    if (tag != Kind::Pen && tag != Kind::Brush && tag != Kind::Region)
      return nullptr;
    kind = tag;
  }
  uint32_t index, gen;
  if (!handle_split(h, kind, &index, &gen) || index >= object_count)
    return nullptr;
  Object &o = object_slots[index];
  if (o.kind != kind || !handle_current(o.gen, gen))
    return nullptr;
  return &o;
}
HPEN stock_pen();
HBRUSH stock_brush();
// Selection bookkeeping: an object selected into a context cannot be deleted.
void object_hold(const void *h);
void object_release(const void *h);
int live_objects(Kind kind);

// ---- Device contexts ----
struct Context {
  bool open = false;
  uint32_t gen = 1;
  HWND hwnd = nullptr;
  Surface *surface = nullptr;
  std::vector<Rect> clips; // inside the surface, none empty
  Rect bounds;             // bounding box of `clips`
  HPEN pen = nullptr;
  COLORREF pen_colour = 0;
  int pen_width = 1;
  uint32_t pen_pixel = 0;
  HBRUSH brush = nullptr;
  COLORREF brush_colour = 0;
  uint32_t brush_pixel = 0;
  COLORREF text_colour = 0;
  COLORREF bk_colour = 0;
  int bk_mode = OPAQUE;
  POINT pos = {0, 0};
};

// The context pool's slots, kept up to date by the pool as it grows.
extern Context *context_slots;
extern uint32_t context_count;

// The open context behind `dc`, or null.
inline Context *context_get(HDC dc) {
  uint32_t index, gen;
  if (!handle_split(dc, Kind::Dc, &index, &gen) || index >= context_count)
    return nullptr;
  Context &c = context_slots[index];
  if (!c.open || !handle_current(c.gen, gen))
    return nullptr;
  return &c;
}
int live_contexts();
bool context_contains(const Context &c, int x, int y);

// ---- Painting ----
//
// Writes pixels for one drawing call: every write is clipped to the
// context's rectangles, and the box of what was written goes to the
// surface's damage when the painter ends. A row that already has the colour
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
  // Pixels x0 <= x < x1 of row y.
  inline __attribute__((always_inline)) void span(int64_t y, int64_t x0,
                                                  int64_t x1, uint32_t pixel) {
    if (y < bounds_.top || y >= bounds_.bottom || x0 >= x1 ||
        x1 <= bounds_.left || x0 >= bounds_.right)
      return;
    uint32_t *row = s_.pixels + (size_t)y * (size_t)s_.width;
    if (nclips_ == 1) { // the clip box is the only rectangle
      int a = (int)(x0 > bounds_.left ? x0 : bounds_.left);
      int b = (int)(x1 < bounds_.right ? x1 : bounds_.right);
      if (unchanged(row + a, b - a, pixel))
        return;
      fill_row(row + a, b - a, pixel);
      grow(a, b, (int)y);
      return;
    }
    for (int i = 0; i < nclips_; i++) {
      const Rect &r = clips_[i];
      if (nclips_ > 1 && (y < r.top || y >= r.bottom))
        continue;
      int a = (int)(x0 > r.left ? x0 : r.left);
      int b = (int)(x1 < r.right ? x1 : r.right);
      if (a >= b || unchanged(row + a, b - a, pixel))
        continue;
      fill_row(row + a, b - a, pixel);
      grow(a, b, (int)y);
    }
  }
  // One pixel, already known to lie inside bounds().
  void put_in_bounds(int64_t x, int64_t y, uint32_t pixel);
  // One pixel anywhere.
  void put(int64_t x, int64_t y, uint32_t pixel);

private:
  friend class RowWriter;
  // n >= 1 pixels. Short rows, the usual case, take a few stores that may
  // overlap: 1 to 3 pixels as the first, middle and last; up to 16 as two
  // or four 4-pixel stores from both ends. Long rows go through the C
  // library's 32-bit fill (wchar_t is 32 bits here).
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
  void grow(int x0, int x1, int y) {
    if (x0 < wl_)
      wl_ = x0;
    if (x1 > wr_)
      wr_ = x1;
    if (y < wt_)
      wt_ = y;
    if (y + 1 > wb_)
      wb_ = y + 1;
  }
  Surface &s_;
  const Rect *clips_;
  int nclips_;
  Rect bounds_;
  int wl_, wt_, wr_, wb_;
};

// Whether a row source declares its rows to run between two monotone
// sequences of columns (a static constexpr bool kMonotone).
template <class T, class = void> struct monotone_rows : std::false_type {};
template <class T>
struct monotone_rows<T, std::void_t<decltype(T::kMonotone)>>
    : std::bool_constant<T::kMonotone> {};

// Rows of one drawing call, one after another, for a painter with a single
// clip rectangle: the same pixels and damage as span() on each row, with
// the clip, the written box and the rows' bookkeeping held in locals (the
// pixel stores could otherwise alias the painter's fields and force them
// back to memory on every row). The box goes to the painter at the end.
class RowWriter {
public:
  RowWriter(Painter &p, uint32_t pixel)
      : p_(p), pixels_(p.s_.pixels), width_((size_t)p.s_.width),
        left_(p.bounds_.left), right_(p.bounds_.right), pixel_(pixel),
        l_(p.wl_), t_(p.wt_), r_(p.wr_), b_(p.wb_) {}
  ~RowWriter() { p_.wl_ = l_, p_.wt_ = t_, p_.wr_ = r_, p_.wb_ = b_; }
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
  // One pixel inside the clip rectangle.
  inline __attribute__((always_inline)) void put(int64_t x, int64_t y) {
    const int xi = (int)x, yi = (int)y;
    uint32_t &q = pixels_[(size_t)y * width_ + (size_t)x];
    if (q == pixel_)
      return;
    q = pixel_;
    l_ = xi < l_ ? xi : l_;
    r_ = xi + 1 > r_ ? xi + 1 : r_;
    t_ = yi < t_ ? yi : t_;
    b_ = yi + 1 > b_ ? yi + 1 : b_;
  }
  // Pixels lo <= x < hi of row y (a row inside the clip rectangle's) in
  // `pixel`, whatever the writer's own: the same as Painter::span.
  inline __attribute__((always_inline)) void span(int64_t y, int64_t lo,
                                                  int64_t hi, uint32_t pixel) {
    int a, z;
    if (!clip_cols<true>(lo, hi, left_, right_, a, z))
      return;
    Painter::fill_row(at(a, y), z - a, pixel);
    cover(a, (int)y, z, (int)y + 1);
  }
  // For a caller that writes pixels itself: where (x, y) is, the distance
  // from a row to the next, whether any row is marked, and the box it
  // wrote (inside the clip rectangle).
  uint32_t *at(int64_t x, int64_t y) const {
    return pixels_ + (size_t)y * width_ + (size_t)x;
  }
  ptrdiff_t stride() const { return (ptrdiff_t)width_; }
  // n >= 1 pixels from p in the writer's colour.
  inline __attribute__((always_inline)) void fill(uint32_t *p, int n) const {
    Painter::fill_row(p, n, pixel_);
  }
  void cover(int l, int t, int r, int b) {
    l_ = l < l_ ? l : l_;
    t_ = t < t_ ? t : t_;
    r_ = r > r_ ? r : r_;
    b_ = b > b_ ? b : b_;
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
    int l = l_, t = t_, r = r_, b = b_;
    if constexpr (monotone_rows<Next>::value) {
      // A source whose rows run between two monotone sequences of columns
      // (the crossings of two straight edges) has its least first column
      // and greatest last column on its first or last row, clipped or not:
      // the box of a stretch of rows all written follows from those two
      // rows alone. The first row not written ends the stretch, and the
      // rows after it are tracked one by one below.
      // Rows that already have the colour are skipped as below; the box
      // then counts only if some row was written.
      const int64_t first = y;
      int fa = 0, fz = 0, la = 0, lz = 0;
      bool wrote = false;
      for (; y < end; y++, row += width) {
        int64_t lo, hi;
        next(y, lo, hi);
        int a, z;
        if (!clip_cols<Clip>(lo, hi, left, right, a, z))
          break;
        if (!Painter::unchanged(row + a, z - a, pixel)) {
          Painter::fill_row(row + a, z - a, pixel);
          wrote = true;
        }
        if (y == first)
          fa = a, fz = z;
        la = a, lz = z;
      }
      if (wrote) {
        l = std::min({l, fa, la});
        r = std::max({r, fz, lz});
        t = std::min(t, (int)first);
        b = std::max(b, (int)y);
      }
      if (y < end) { // row y was worked out but not written
        y++;
        row += width;
      }
    }
    for (; y < end; y++, row += width) {
      int64_t lo, hi;
      next(y, lo, hi);
      int a, z;
      if (!clip_cols<Clip>(lo, hi, left, right, a, z))
        continue;
      if (Painter::unchanged(row + a, z - a, pixel))
        continue;
      Painter::fill_row(row + a, z - a, pixel);
      const int yi = (int)y;
      l = a < l ? a : l;
      r = z > r ? z : r;
      t = yi < t ? yi : t;
      b = yi + 1 > b ? yi + 1 : b;
    }
    l_ = l, t_ = t, r_ = r, b_ = b;
  }

  Painter &p_;
  uint32_t *const pixels_;
  const size_t width_;
  const int left_, right_;
  const uint32_t pixel_;
  int l_, t_, r_, b_;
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

// ---- Rasterisers (raster.cpp) ----
void fill_box(Painter &p, int64_t left, int64_t top, int64_t right,
              int64_t bottom, uint32_t pixel);
// One-pixel line from (x0, y0) toward (x1, y1), the last pixel not drawn.
void line_thin(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
               uint32_t pixel);
// Capsule of radius width/2 around the segment.
void stroke_wide(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 int width, uint32_t pixel);
// A segment with the context's pen, whatever its width.
void stroke(Painter &p, const Context &c, int64_t x0, int64_t y0, int64_t x1,
            int64_t y1);
void fill_polygon(Painter &p, const POINT *pts, int n, int mode,
                  uint32_t pixel);
// Ellipse inscribed in columns left..right-1, rows top..bottom-1.
void ellipse(Painter &p, int64_t left, int64_t top, int64_t right,
             int64_t bottom, int pen_width, uint32_t pen_pixel,
             uint32_t brush_pixel);

// ---- Log (log.cpp) ----
// Whether drawing calls are logged: one flag, tested inline by every call.
extern bool log_flag;
inline bool log_on() { return log_flag; }
// A new entry with the context's pen; the caller fills in the rest.
DrawCall &log_push(Draw kind, const Context &c);

inline uint32_t to_pixel(COLORREF c) { return colorref_to_pixel(c); }

} // namespace gdi
} // namespace pf

#endif
