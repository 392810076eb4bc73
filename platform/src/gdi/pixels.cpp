// Reading and setting single pixels.
#include "gdi/dc.h"
#include "gdi/log.h"
#include "gdi/painter.h"

using pf::gdi::Context;
using pf::gdi::context_get;

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  Context *c = context_get(hdc);
  // Tested before indexing, since a negative y cast to size_t would become a huge row number.
  if (!c || !pf::gdi::context_contains(*c, x, y))
    return CLR_INVALID;
  const pf::Surface &s = *c->surface;
  return pf::pixel_to_colorref(s.pixels[(size_t)y * (size_t)s.width + x]);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Context *c = context_get(hdc);
  if (!c)
    return (COLORREF)-1;
  color &= 0x00FFFFFF;
  // Logged before the containment test, so a call that draws nothing is recorded too.
  if (pf::gdi::log_on) {
    pf::DrawCall &d = pf::gdi::log_push(pf::Draw::SetPixel, *c);
    d.points.push_back(POINT{x, y});
    d.brush_colour = color;
  }
  if (!pf::gdi::context_contains(*c, x, y))
    return (COLORREF)-1;
  // If damage is kept, the destructor hands a changed pixel's box to it on return.
  pf::gdi::Painter p(*c);
  p.put(x, y, pf::colorref_to_pixel(color));
  return color;
}
