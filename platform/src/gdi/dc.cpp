// Device contexts: a small pool of reusable contexts, their attributes and
// their clip rectangles, and object selection.
#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace pf {
namespace gdi {

// Hands out device contexts from a pool and keeps the state that drawing calls read. dc_open takes
// a slot, clips it to the surface and fills in defaults; the handle it returns leads later calls
// back to that slot through context_get, until dc_close marks it closed. Selecting a pen or brush
// copies its attributes into the context, so drawing reads them there without looking the object
// up.
Context *context_slots = nullptr;
uint32_t context_count = 0;

namespace {

// The table gets the addresses of context_slots and context_count, which context_get reads
// directly; until the first call here they are null and 0.
SlotTable<Context> &pool() {
  // Never destroyed, like the object table.
  static auto *p = new SlotTable<Context>(&context_slots, &context_count, 16);
  return *p;
}

// Converts the colour once, at selection, so that strokes can use pen_pixel as it is. The
// selection count is left to the caller.
void set_pen(Context &c, HPEN pen, const Object &o) {
  c.pen = pen;
  c.pen_colour = o.colour;
  c.pen_width = o.width;
  c.pen_pixel = colorref_to_pixel(o.colour);
}

void set_brush(Context &c, HBRUSH brush, const Object &o) {
  c.brush = brush;
  c.brush_colour = o.colour;
  c.brush_pixel = colorref_to_pixel(o.colour);
}

} // namespace

int live_contexts() { return pool().taken(); }

bool context_contains(const Context &c, int x, int y) {
  for (const Rect &r : c.clips)
    if (r.contains(x, y))
      return true;
  return false;
}

} // namespace gdi

HDC dc_open(HWND hwnd, Surface *surface, const Rect *clip, int nclip) {
  using namespace gdi;
  if (!surface)
    return nullptr;
  SlotTable<Context> &p = pool();
  const int64_t index = p.take();
  if (index < 0)
    return nullptr;
  Context &c = p.slots[index];
  c.open = true;
  c.hwnd = hwnd;
  c.surface = surface;

  // Without pixels (a window of no size) nothing is drawable.
  const Rect whole = surface->pixels.empty() ? Rect() : surface->whole();
  const bool all = !clip || nclip <= 0;
  c.clips.clear();
  c.bounds = Rect();
  // Each rectangle is cut to the surface and dropped if nothing remains: on a 100 by 50 surface,
  // (90, 40)-(120, 60) becomes (90, 40)-(100, 50). GetPixel relies on this to index pixels without
  // a range check of its own.
  for (int i = 0; i < (all ? 1 : nclip); i++) {
    const Rect r = (all ? whole : clip[i]).intersect(whole);
    if (!r.empty()) {
      c.clips.push_back(r);
      c.bounds = c.bounds.unite(r);
    }
  }

  set_pen(c, stock_pen(), *object_get(stock_pen(), Kind::Pen));
  set_brush(c, stock_brush(), *object_get(stock_brush(), Kind::Brush));
  c.text_colour = RGB(0, 0, 0);
  c.bk_colour = RGB(255, 255, 255);
  c.bk_mode = OPAQUE;
  c.pos = POINT{0, 0};
  return (HDC)handle_make(Kind::Dc, (uint32_t)index, c.gen);
}

void dc_close(HDC dc) {
  using namespace gdi;
  Context *c = context_get(dc);
  if (!c)
    return;
  object_release(c->pen);
  object_release(c->brush);
  // From here context_get refuses the slot, so closing the same handle again while the slot is
  // free returns early.
  c->open = false;
  c->surface = nullptr;
  c->hwnd = nullptr;
  pool().give(*c);
}

HWND dc_window(HDC dc) {
  gdi::Context *c = gdi::context_get(dc);
  return c ? c->hwnd : nullptr;
}

} // namespace pf

using pf::gdi::Context;
using pf::gdi::context_get;
using pf::gdi::Kind;
using pf::gdi::Object;

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  Context *c = context_get(hdc);
  if (!c)
    return nullptr;
  Object *o = pf::gdi::object_get(h, Kind::None);
  if (!o)
    return nullptr;
  if (o->kind == Kind::Region)
    return nullptr; // regions are not selectable here
  HGDIOBJ old = o->kind == Kind::Pen ? (HGDIOBJ)c->pen : (HGDIOBJ)c->brush;
  // Selecting the object already selected changes nothing: objects keep
  // their attributes, and its count would go up and back down.
  if (h == old)
    return old;
  // Every check that can fail is behind us, so the counts and the context's handle change
  // together.
  o->selected++;
  pf::gdi::object_release(old);
  if (o->kind == Kind::Pen)
    pf::gdi::set_pen(*c, (HPEN)h, *o);
  else
    pf::gdi::set_brush(*c, (HBRUSH)h, *o);
  return old;
}

namespace {
COLORREF set_colour(HDC hdc, COLORREF Context::*field, COLORREF color) {
  Context *c = context_get(hdc);
  if (!c)
    return CLR_INVALID;
  COLORREF old = c->*field;
  // Drops the top byte, so 0xFF112233 is stored, and later returned as the old colour, as
  // 0x00112233.
  c->*field = color & 0x00FFFFFF;
  return old;
}
} // namespace

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  return set_colour(hdc, &Context::text_colour, color);
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  return set_colour(hdc, &Context::bk_colour, color);
}

int WINAPI SetBkMode(HDC hdc, int mode) {
  Context *c = context_get(hdc);
  if (!c || (mode != OPAQUE && mode != TRANSPARENT))
    return 0;
  int old = c->bk_mode;
  c->bk_mode = mode;
  return old;
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  Context *c = context_get(hdc);
  if (!c)
    return FALSE;
  if (lppt)
    *lppt = c->pos;
  c->pos = POINT{x, y};
  return TRUE;
}
