// The drawing calls: lines, rectangles, ellipses, fills and single pixels,
// on top of the rasterisers.
#include <algorithm>
#include <utility>

#include "gdi/dc.h"
#include "gdi/log.h"
#include "gdi/objects.h"
#include "gdi/painter.h"
#include "gdi/raster.h"

using namespace pf;
using namespace pf::gdi;

namespace {

// Turns drawing calls into painted pixels. A call typically resolves its handles, appends a record
// to the log if log_on is set, and then paints through a Painter made for the context. Logging
// comes before the clip is looked at, so a call that ends up painting nothing is still recorded.
// Lines, shapes and fills report success on a context without clip rectangles, while SetPixel and
// GetPixel fail for a point outside them.
void log_box(Draw kind, const Context &c, int64_t l, int64_t t, int64_t r,
             int64_t b, COLORREF brush) {
  DrawCall &d = log_push(kind, c);
  d.points.push_back(POINT{(LONG)l, (LONG)t});
  d.points.push_back(POINT{(LONG)r, (LONG)b});
  d.brush_colour = brush;
}

// Rows top <= y < bottom, columns left <= x < right.
void fill_box(Painter &p, int64_t left, int64_t top, int64_t right,
              int64_t bottom, uint32_t pixel) {
  // Limits the rows up front, so a box millions of rows high costs only the rows within the
  // painter's bounds. The columns go to span as given.
  const Rect b = p.bounds();
  const int64_t y0 = std::max<int64_t>(top, b.top);
  const int64_t y1 = std::min<int64_t>(bottom, b.bottom);
  for (int64_t y = y0; y < y1; y++)
    p.span(y, left, right, pixel);
}

bool drawable(const Context &c) { return !c.bounds.empty(); }

// The box of a Rectangle or Ellipse call with its corners in order (swapped
// corners are accepted), logged as given.
void open_box(Draw kind, const Context &c, int left, int top, int right,
              int bottom, int64_t &l, int64_t &t, int64_t &r, int64_t &b) {
  // The sorted corners are for drawing only: left 30 and right 10 give l = 10 and r = 30, while
  // the log still gets 30 and 10.
  l = left, t = top, r = right, b = bottom;
  if (l > r)
    std::swap(l, r);
  if (t > b)
    std::swap(t, b);
  if (log_on)
    log_box(kind, c, left, top, right, bottom, c.brush_colour);
}

} // namespace

BOOL WINAPI Polyline(HDC hdc, const POINT *apt, int cpt) {
  Context *c = context_get(hdc);
  if (!c || !apt || cpt < 2)
    return FALSE;
  if (log_on)
    log_push(Draw::Polyline, *c).points.assign(apt, apt + cpt);
  if (!drawable(*c))
    return TRUE;
  Painter p(*c);
  // Joins neighbouring points and does not close the figure: three points give two strokes, 0 to 1
  // and 1 to 2.
  for (int i = 0; i + 1 < cpt; i++)
    stroke(p, *c, apt[i].x, apt[i].y, apt[i + 1].x, apt[i + 1].y);
  return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  Context *c = context_get(hdc);
  if (!c)
    return FALSE;
  // A two-point Polyline from the current position, which moves to the end.
  const POINT line[2] = {c->pos, POINT{x, y}};
  // The start was copied into `line` above, so the position can move before drawing. It moves even
  // when the clip leaves nothing to draw.
  c->pos = line[1];
  return Polyline(hdc, line, 2);
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  Context *c = context_get(hdc);
  if (!c)
    return FALSE;
  int64_t l, t, r, b;
  open_box(Draw::Rectangle, *c, left, top, right, bottom, l, t, r, b);
  // A box of no width or height succeeds without drawing, so below this the box has at least one
  // row and one column.
  if (!drawable(*c) || l == r || t == b)
    return TRUE;
  Painter p(*c);
  // The brush covers the whole box first and the pen then paints over its edge; the other way
  // round the fill would erase the border.
  fill_box(p, l, t, r, b, c->brush_pixel);
  if (c->pen_width <= 1) {
    // The border pixels of the box: the closed one-pixel path around it.
    fill_box(p, l, t, r, t + 1, c->pen_pixel);
    fill_box(p, l, b - 1, r, b, c->pen_pixel);
    fill_box(p, l, t, l + 1, b, c->pen_pixel);
    fill_box(p, r - 1, t, r, b, c->pen_pixel);
  } else {
    // The pen is centred on the path through the outermost pixels.
    const int64_t xs[5] = {l, r - 1, r - 1, l, l};
    // Right and bottom are exclusive, hence the - 1: a box from 10 to 20 has its path at 10 and
    // 19. The fifth point repeats the first, so four strokes close the outline.
    const int64_t ys[5] = {t, t, b - 1, b - 1, t};
    for (int i = 0; i < 4; i++)
      stroke_wide(p, xs[i], ys[i], xs[i + 1], ys[i + 1], c->pen_width,
                  c->pen_pixel);
  }
  return TRUE;
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  Context *c = context_get(hdc);
  if (!c)
    return FALSE;
  int64_t l, t, r, b;
  open_box(Draw::Ellipse, *c, left, top, right, bottom, l, t, r, b);
  if (!drawable(*c))
    return TRUE;
  Painter p(*c);
  ellipse(p, l, t, r, b, c->pen_width, c->pen_pixel, c->brush_pixel);
  return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT *lprc, HBRUSH hbr) {
  Context *c = context_get(hDC);
  Object *brush = object_get(hbr, Kind::Brush);
  // The brush is the one passed in, not the one selected into the context. Corners are not put in
  // order as Rectangle does: with bottom above top, fill_box finds no rows and the call still
  // returns 1.
  if (!c || !lprc || !brush)
    return 0;
  if (log_on)
    log_box(Draw::FillRect, *c, lprc->left, lprc->top, lprc->right,
            lprc->bottom, brush->colour);
  if (!drawable(*c))
    return 1;
  Painter p(*c);
  fill_box(p, lprc->left, lprc->top, lprc->right, lprc->bottom,
           colorref_to_pixel(brush->colour));
  return 1;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  Context *c = context_get(hdc);
  Object *region = object_get(hrgn, Kind::Region);
  Object *brush = object_get(hbr, Kind::Brush);
  if (!c || !region || !brush)
    return FALSE;
  if (log_on) {
    DrawCall &d = log_push(Draw::FillRgn, *c);
    d.points = region->points;
    d.brush_colour = brush->colour;
  }
  if (!drawable(*c))
    return TRUE;
  Painter p(*c);
  fill_polygon(p, region->points.data(), (int)region->points.size(),
               region->mode, colorref_to_pixel(brush->colour));
  return TRUE;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  Context *c = context_get(hdc);
  // The clip test also guards the index below, since clip rectangles lie inside the surface. On a
  // surface 100 pixels wide, (5, 2) reads element 2 * 100 + 5 = 205.
  if (!c || !context_contains(*c, x, y))
    return CLR_INVALID;
  const Surface &s = *c->surface;
  return pixel_to_colorref(s.pixels[(size_t)y * (size_t)s.width + x]);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Context *c = context_get(hdc);
  if (!c)
    return (COLORREF)-1;
  // Masked before logging and painting, so the log, the pixel and the return value agree:
  // 0xFF0000FF comes back as 0x000000FF.
  color &= 0x00FFFFFF;
  if (log_on) {
    DrawCall &d = log_push(Draw::SetPixel, *c);
    d.points.push_back(POINT{x, y});
    d.brush_colour = color;
  }
  if (!context_contains(*c, x, y))
    return (COLORREF)-1;
  Painter p(*c);
  p.put(x, y, colorref_to_pixel(color));
  return color;
}
