// Device contexts: a small pool of reusable contexts, their attributes and
// their clip rectangles, and object selection.
#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace pf {
namespace gdi {

// The pool rewrites both whenever it appends a slot, because growing the vector can move every
// context. A Context pointer is therefore good only until the next dc_open; keep the handle and
// look it up again. Until the first slot is taken the count is 0, so every lookup gives null.
Context *context_slots = nullptr;
uint32_t context_count = 0;

namespace {

SlotTable<Context> &pool() {
  // Never destroyed, like the object table.
  static auto *p = new SlotTable<Context>(&context_slots, &context_count, 16);
  return *p;
}

// Copies the attributes into the context beside the handle. The selection counts are left alone:
// callers adjust them.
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

// Tests each rectangle, since `bounds` may also cover gaps between them.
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
  // A reused slot still carries its former values, so every attribute is set again below; only
  // `gen` must stay, as dc_close has bumped it.
  Context &c = p.slots[index];
  c.open = true;
  c.hwnd = hwnd;
  c.surface = surface;

  // Without pixels (a window of no size) nothing is drawable.
  const Rect whole = surface->pixels.empty() ? Rect() : surface->whole();
  const bool all = !clip || nclip <= 0;
  c.clips.clear();
  c.bounds = Rect();
  for (int i = 0; i < (all ? 1 : nclip); i++) {
    // Cutting to the surface and dropping empty results keeps the rule that no clip is empty or
    // reaches outside. If nothing is left, the context still opens but has no clip to draw in.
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
  // With 64-bit pointers, slot 2 in generation 1 gives 0x100000024: generation from bit 32, index
  // from bit 4, tag 4 at the bottom.
  return (HDC)handle_make(Kind::Dc, (uint32_t)index, c.gen);
}

void dc_close(HDC dc) {
  using namespace gdi;
  Context *c = context_get(dc);
  if (!c)
    return;
  // SaveDC counted the pen and brush once more for each saved state, so each state gives its own
  // pair back.
  for (const Context &s : c->saved) {
    object_release(s.pen);
    object_release(s.brush);
  }
  c->saved.clear();
  object_release(c->pen);
  object_release(c->brush);
  c->open = false;
  c->surface = nullptr;
  c->hwnd = nullptr;
  // Bumps the generation, so the closed handle stops matching even after the slot is reused.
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
  o->selected++;
  pf::gdi::object_release(old);
  if (o->kind == Kind::Pen)
    pf::gdi::set_pen(*c, (HPEN)h, *o);
  else
    pf::gdi::set_brush(*c, (HBRUSH)h, *o);
  return old;
}

namespace {
// `field` picks which colour to swap. The mask clears the top byte (0x01FF8040 is kept as
// 0x00FF8040), so a stored colour can't be mistaken for CLR_INVALID.
COLORREF set_colour(HDC hdc, COLORREF Context::*field, COLORREF color) {
  Context *c = context_get(hdc);
  if (!c)
    return CLR_INVALID;
  COLORREF old = c->*field;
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

// The state SaveDC keeps and RestoreDC gives back: the selected pen and
// brush with their colours, the text colours and mode, the current
// position and the clip.
static void copy_state(Context &to, const Context &from) {
  // `saved`, `gen`, `open`, the window and the surface are left out: restoring must neither
  // invalidate the handle nor overwrite the stack being read from.
  to.pen = from.pen;
  to.pen_colour = from.pen_colour;
  to.pen_width = from.pen_width;
  to.pen_pixel = from.pen_pixel;
  to.brush = from.brush;
  to.brush_colour = from.brush_colour;
  to.brush_pixel = from.brush_pixel;
  to.text_colour = from.text_colour;
  to.bk_colour = from.bk_colour;
  to.bk_mode = from.bk_mode;
  to.pos = from.pos;
  to.clips = from.clips;
  to.bounds = from.bounds;
}

int WINAPI SaveDC(HDC hdc) {
  Context *c = context_get(hdc);
  if (!c)
    return 0;
  Context kept;
  copy_state(kept, *c);
  // The saved state holds its own selection, so its objects stay counted even when others are
  // selected later.
  for (const void *h : {(const void *)c->pen, (const void *)c->brush})
    if (Object *o = pf::gdi::object_get(h, Kind::None))
      o->selected++;
  c->saved.push_back(std::move(kept));
  return (int)c->saved.size();
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
  Context *c = context_get(hdc);
  if (!c)
    return FALSE;
  const int n = (int)c->saved.size();
  // A negative count goes back from the last saved; a positive one names
  // the state that SaveDC numbered so.
  const int keep = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;
  // With three states saved, -1 gives keep = 2 and 1 gives keep = 0, while -4 and 4 fall outside
  // and change nothing.
  if (nSavedDC == 0 || keep < 0 || keep >= n)
    return FALSE;
  for (int i = n - 1; i > keep; i--) {
    pf::gdi::object_release(c->saved[i].pen);
    pf::gdi::object_release(c->saved[i].brush);
  }
  // Only the current selection is released; the counts held by the restored state pass to the
  // context, so they are neither raised nor released.
  pf::gdi::object_release(c->pen);
  pf::gdi::object_release(c->brush);
  copy_state(*c, c->saved[keep]);
  // Drops the restored state too, and must follow the copy, which reads from it.
  c->saved.resize(keep);
  return TRUE;
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right,
                             int bottom) {
  Context *c = context_get(hdc);
  if (!c)
    return ERROR;
  const pf::Rect r{left, top, right, bottom};
  size_t kept = 0;
  c->bounds = pf::Rect();
  for (const pf::Rect &clip : c->clips) {
    const pf::Rect q = clip.intersect(r);
    if (!q.empty()) {
      // Filtering in place works because `kept` never passes the rectangle being read, and `q` is
      // computed before the write.
      c->clips[kept++] = q;
      c->bounds = c->bounds.unite(q);
    }
  }
  c->clips.resize(kept);
  return kept == 0 ? NULLREGION : kept == 1 ? SIMPLEREGION : COMPLEXREGION;
}
