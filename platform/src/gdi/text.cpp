// TextOutA: Latin-1 bytes in the default bitmap font.
#include <algorithm>

#include "font/font.h"
#include "gdi/dc.h"
#include "gdi/log.h"
#include "gdi/painter.h"

using namespace pf;
using namespace pf::gdi;

// Draws a string left to right from (x, y), the top-left corner of its first cell, stepping by
// each glyph's advance. Rows are clipped once for the whole string, columns only by whole cells.
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  Context *ctx = context_get(hdc);
  if (!ctx || c < 0 || (c > 0 && !lpString))
    return FALSE;
  // Logged ahead of the clip tests, so a call that draws nothing is still recorded.
  if (log_on) {
    DrawCall &d = log_push(Draw::Text, *ctx);
    d.points.push_back(POINT{x, y});
    d.text.assign(lpString ? lpString : "", (size_t)c);
  }
  const Rect &b = ctx->bounds;
  if (b.empty() || c == 0)
    return TRUE;
  // Rows of the cells that are inside the clip box.
  const int64_t row0 = std::max<int64_t>(y, b.top);
  // Widened to 64 bits so that a y near INT_MAX cannot overflow.
  const int64_t row1 = std::min<int64_t>((int64_t)y + kFontHeight, b.bottom);
  if (row0 >= row1 || x >= b.right)
    return TRUE;
  const uint32_t ink = colorref_to_pixel(ctx->text_colour);
  const uint32_t bk = colorref_to_pixel(ctx->bk_colour);
  const bool opaque = ctx->bk_mode == OPAQUE;
  Painter p(*ctx);
  int64_t cell = x;
  for (int i = 0; i < c && cell < b.right; i++) {
    const Glyph &g = font_glyph((unsigned char)lpString[i]);
    const int64_t next = cell + g.advance;
    if (next > b.left) {
      for (int64_t row = row0; row < row1; row++) {
        if (opaque)
          p.span(row, cell, next, bk);
        // With y = -3 and a clip top of 0, drawing starts at g.rows[3].
        uint32_t bits = g.rows[row - y];
        // The lowest bit is the leftmost column.
        for (int col = 0; bits; col++, bits >>= 1)
          if ((bits & 1) && col < g.advance)
            p.put(cell + col, row, ink);
      }
    }
    cell = next;
  }
  return TRUE;
}
