// Device contexts: a small pool of reusable contexts, their attributes and
// their clip rectangles, and object selection.
#include <vector>

#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace pf {
namespace gdi {

Context *context_slots = nullptr;
uint32_t context_count = 0;

namespace {

struct Pool {
  std::vector<Context> slots;
  std::vector<uint32_t> free_slots;
  int live = 0;
  Pool() {
    slots.reserve(16);
    free_slots.reserve(16);
  }
};

Pool &pool() {
  static Pool *p = new Pool; // never destroyed, like the object table
  return *p;
}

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

int live_contexts() { return pool().live; }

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
  Pool &p = pool();
  uint32_t index;
  if (!p.free_slots.empty()) {
    index = p.free_slots.back();
    p.free_slots.pop_back();
  } else {
    index = (uint32_t)p.slots.size();
    p.slots.emplace_back();
    context_slots = p.slots.data();
    context_count = (uint32_t)p.slots.size();
  }
  Context &c = p.slots[index];
  c.open = true;
  c.hwnd = hwnd;
  c.surface = surface;

  Rect whole;
  if (!surface->pixels.empty() && surface->width > 0 && surface->height > 0) {
    whole.right = surface->width;
    whole.bottom = surface->height;
  }
  c.clips.clear();
  if (!clip || nclip <= 0) {
    if (!whole.empty())
      c.clips.push_back(whole);
  } else {
    for (int i = 0; i < nclip; i++) {
      Rect r = clip[i].intersect(whole);
      if (!r.empty())
        c.clips.push_back(r);
    }
  }
  c.bounds = Rect();
  for (const Rect &r : c.clips)
    c.bounds = c.bounds.unite(r);

  set_pen(c, stock_pen(), *object_get(stock_pen(), Kind::Pen));
  set_brush(c, stock_brush(), *object_get(stock_brush(), Kind::Brush));
  c.text_colour = RGB(0, 0, 0);
  c.bk_colour = RGB(255, 255, 255);
  c.bk_mode = OPAQUE;
  c.pos = POINT{0, 0};
  p.live++;
  return (HDC)handle_make(Kind::Dc, index, c.gen);
}

void dc_close(HDC dc) {
  using namespace gdi;
  Context *c = context_get(dc);
  if (!c)
    return;
  object_release(c->pen);
  object_release(c->brush);
  c->open = false;
  c->gen++;
  c->surface = nullptr;
  c->hwnd = nullptr;
  Pool &p = pool();
  p.live--;
  p.free_slots.push_back((uint32_t)(c - p.slots.data()));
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
  HGDIOBJ old;
  // Selecting the object already selected changes nothing: objects keep
  // their attributes, and its count would go up and back down.
  if (o->kind == Kind::Pen) {
    old = c->pen;
    if (h == old)
      return old;
    o->selected++;
    pf::gdi::object_release(old);
    pf::gdi::set_pen(*c, (HPEN)h, *o);
  } else if (o->kind == Kind::Brush) {
    old = c->brush;
    if (h == old)
      return old;
    o->selected++;
    pf::gdi::object_release(old);
    pf::gdi::set_brush(*c, (HBRUSH)h, *o);
  } else {
    return nullptr; // regions are not selectable here
  }
  return old;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  Context *c = context_get(hdc);
  if (!c)
    return CLR_INVALID;
  COLORREF old = c->text_colour;
  c->text_colour = color & 0x00FFFFFF;
  return old;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  Context *c = context_get(hdc);
  if (!c)
    return CLR_INVALID;
  COLORREF old = c->bk_colour;
  c->bk_colour = color & 0x00FFFFFF;
  return old;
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
