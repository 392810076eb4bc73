// TextOutA: Latin-1 bytes in the default bitmap font.
#include "font/font.h"
#include "gdi/dc.h"
#include "gdi/log.h"
#include "gdi/painter.h"

using pf::gdi::Context;
using pf::gdi::context_get;
using pf::gdi::Painter;

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  Context *ctx = context_get(hdc);
  if (!ctx || c < 0 || (c > 0 && !lpString))
    return FALSE;
  if (pf::gdi::log_on) {
    pf::DrawCall &d = pf::gdi::log_push(pf::Draw::Text, *ctx);
    d.points.push_back(POINT{x, y});
    d.text.assign(lpString ? lpString : "", (size_t)c);
    d.text_colour = ctx->text_colour;
    d.bk_colour = ctx->bk_colour;
  }
  const pf::Rect &b = ctx->bounds;
  if (b.empty() || c == 0)
    return TRUE;
  // Rows of the cells that are inside the clip box.
  const int64_t row0 = y < b.top ? b.top : y;
  const int64_t row1 = (int64_t)y + pf::kFontHeight > b.bottom
                           ? b.bottom
                           : (int64_t)y + pf::kFontHeight;
  if (row0 >= row1 || x >= b.right)
    return TRUE;
  const uint32_t ink = pf::colorref_to_pixel(ctx->text_colour);
  const uint32_t bk = pf::colorref_to_pixel(ctx->bk_colour);
  const bool opaque = ctx->bk_mode == OPAQUE;
  Painter p(*ctx);
  int64_t cell = x;
  for (int i = 0; i < c && cell < b.right; i++) {
    const pf::Glyph &g = pf::font_glyph((unsigned char)lpString[i]);
    const int64_t next = cell + g.advance;
    if (next > b.left) {
      for (int64_t row = row0; row < row1; row++) {
        if (opaque)
          p.span(row, cell, next, bk);
        uint32_t bits = g.rows[row - y];
        for (int col = 0; bits; col++, bits >>= 1)
          if ((bits & 1) && col < g.advance)
            p.put(cell + col, row, ink);
      }
    }
    cell = next;
  }
  return TRUE;
}
