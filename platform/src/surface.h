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
  // written in each row since the last present, in blocks of kMarkColumns
  // (GDI leaves out rows it writes with the colour they already have).
  // Row y < mark_rows has mark_words words from marks + y * mark_words; bit
  // i of word k marks columns from (64 k + i) * kMarkColumns on. Set up and
  // cleared by the backend; null when it does not keep them, and made null
  // by whatever changes the surface's size.
  uint64_t *marks = nullptr;
  int mark_words = 0;
  int mark_rows = 0;
};

constexpr int kMarkShift = 3;
constexpr int kMarkColumns = 1 << kMarkShift;

// Words of marks a row of `width` columns needs.
inline int mark_words_for(int width) {
  return (((width + kMarkColumns - 1) >> kMarkShift) + 63) / 64;
}

// Marks columns x0 <= x < x1 (x0 < x1, inside the surface) of row `marks`.
inline void mark_columns(uint64_t *marks, int x0, int x1) {
  const int b0 = x0 >> kMarkShift, b1 = (x1 - 1) >> kMarkShift;
  const int k0 = b0 >> 6, k1 = b1 >> 6;
  const uint64_t head = ~0ull << (b0 & 63), tail = ~0ull >> (63 - (b1 & 63));
  if (k0 == k1) {
    marks[k0] |= head & tail;
    return;
  }
  marks[k0] |= head;
  for (int k = k0 + 1; k < k1; k++)
    marks[k] = ~0ull;
  marks[k1] |= tail;
}

// The next stretch of marked blocks in a row of `words` words, from block b
// on: sets the blocks [*first, *end) and returns true, or false when no
// block from b on is marked.
inline bool next_marked_run(const uint64_t *row, int words, int b, int *first,
                            int *end) {
  int k = b >> 6;
  if (k >= words)
    return false;
  uint64_t m = row[k] & (~0ull << (b & 63));
  while (!m) {
    if (++k == words)
      return false;
    m = row[k];
  }
  *first = k * 64 + __builtin_ctzll(m);
  m = ~row[k] & (~0ull << (*first & 63));
  while (!m) {
    if (++k == words) {
      *end = words * 64;
      return true;
    }
    m = ~row[k];
  }
  *end = k * 64 + __builtin_ctzll(m);
  return true;
}

// Grow `dirty` to cover r (r already clipped to the surface), without the
// rows: for GDI, which widens each row it writes itself.
inline void surface_damage_box(Surface &s, const Rect &r) {
  if (r.empty())
    return;
  if (s.dirty.empty()) {
    s.dirty = r;
    return;
  }
  if (r.left < s.dirty.left)
    s.dirty.left = r.left;
  if (r.top < s.dirty.top)
    s.dirty.top = r.top;
  if (r.right > s.dirty.right)
    s.dirty.right = r.right;
  if (r.bottom > s.dirty.bottom)
    s.dirty.bottom = r.bottom;
}

// Grow `dirty`, and each row's marks where they are kept, to cover r.
inline void surface_damage(Surface &s, const Rect &r) {
  if (r.empty())
    return;
  surface_damage_box(s, r);
  if (!s.marks)
    return;
  for (int y = r.top; y < r.bottom && y < s.mark_rows; y++)
    mark_columns(s.marks + (size_t)y * s.mark_words, r.left, r.right);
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
